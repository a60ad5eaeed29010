// The signals' code is generated from the header.
#include "library/library_events.h"
