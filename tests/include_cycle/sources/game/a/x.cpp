// A fixture: a's source includes b.
#include "game/a/x.h"
#include "game/b/y.h"
