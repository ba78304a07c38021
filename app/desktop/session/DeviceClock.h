// The device's local date and time, read once when a player's own session starts: the
// window's game clock begins there (scripted and screenshot runs keep their fixed start, so
// they stay the same run after run).
#pragma once

#include "engine/platform/Clock.h"

#include <ctime>

namespace desktop {

// The local time at `t` with the offset from UTC in force then (TZ as the system has it).
engine::LocalTime device_local_time(std::time_t t);

} // namespace desktop
