/*
 * Stamps a line, 0.0 without a clock, and lets the sink see it before its text is moved into
 * storage.
 */
#include "engine/core/Log.h"

namespace engine {

void Log::write(std::string text) {
    Line line{now_ ? now_() : 0.0, std::move(text)};
    if (sink_) sink_(line);
    if (keep_) lines_.push_back(std::move(line));
}

} // namespace engine
