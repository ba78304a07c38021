// A fixture: a public header that shows it through a detail header.
#pragma once
#include "engine/x/detail/Json.h"
