// A fixture: a header of folder a that includes one of folder b.
#pragma once
#include "game/b/y.h"
