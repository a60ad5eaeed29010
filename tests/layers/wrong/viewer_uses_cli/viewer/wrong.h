#pragma once

#include "cli/x.h"
