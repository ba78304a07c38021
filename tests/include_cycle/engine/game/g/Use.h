// A fixture: the game on the engine, off the cycle.
#pragma once
#include "engine/scene/Room.h"
