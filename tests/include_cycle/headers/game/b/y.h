// A fixture: b includes a back, closing the cycle.
#pragma once
#include "game/a/x.h"
