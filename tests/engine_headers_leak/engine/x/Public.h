// A fixture: a public header that shows the library.
#pragma once
#include <nlohmann/json.hpp>
