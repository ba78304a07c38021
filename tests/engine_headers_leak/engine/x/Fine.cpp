// A fixture: so may a source.
#include "engine/x/detail/Json.h"
#include <nlohmann/json.hpp>
