// What the rewarded-video service answers, and the handler a behaviour gives it.
#pragma once

#include <functional>

namespace engine {

enum class AdResult { finished, skipped, failed };

using AdCallback = std::function<void(AdResult)>;

} // namespace engine
