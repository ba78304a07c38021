// A fixture: c includes a, off the cycle.
#pragma once
#include "game/a/x.h"
