#pragma once

#include "viewer/x.h"
