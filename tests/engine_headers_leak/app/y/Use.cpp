// A fixture: app code reaching into a detail header.
#include "engine/x/detail/Json.h"
