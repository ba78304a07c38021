/*
 * Turns a time_t into UTC microseconds and a local offset in whole minutes: 7200 seconds become
 * 120.
 */
#include "app/desktop/session/DeviceClock.h"

namespace desktop {

engine::LocalTime device_local_time(std::time_t t) {
    std::tm local{};
    engine::LocalTime out;
    out.utc_micros = static_cast<std::int64_t>(t) * 1000000;
    if (localtime_r(&t, &local)) out.offset_minutes = static_cast<int>(local.tm_gmtoff / 60);
    return out;
}

} // namespace desktop
