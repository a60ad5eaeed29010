#pragma once

#include "library/x.h"
