#pragma once

#include "publish/x.h"
