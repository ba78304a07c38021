// A fixture: a detail header may show it.
#pragma once
#include <nlohmann/json_fwd.hpp>
