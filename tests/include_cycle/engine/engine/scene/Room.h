// A fixture: scene stands on core.
#pragma once
#include "engine/core/Thing.h"
struct Room {};
