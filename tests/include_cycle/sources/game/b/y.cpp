// A fixture: b's source includes a back, closing the cycle through sources only.
#include "game/a/x.h"
#include "game/b/y.h"
