// A fixture: core's source reaches up into scene, closing the cycle.
#include "engine/core/Thing.h"
#include "engine/scene/Room.h"
