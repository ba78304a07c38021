// engine/platform: services of the device (local clock, rewarded videos, external pages).
// The device's local date and time. Game code never reads the wall clock: headless runs
// start from a set time that advances with unscaled frame time.
#pragma once

#include "engine/core/Ticks.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct LocalTime {
    std::int64_t utc_micros = 0; // since 1970-01-01T00:00:00Z
    int offset_minutes = 0;      // local time = UTC + offset

    struct Civil {
        int year, month, day, hour, minute, second, micros;
    };
    Civil civil() const; // in local time

    // "2026-03-05T10:00:00+01:00", "...Z", optional fraction of a second.
    static std::optional<LocalTime> parse(std::string_view iso);
    // ISO 8601 with seven fractional digits and the offset: "2026-03-05T10:00:00.0000000+01:00".
    std::string format_round_trip() const;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalTime now() const = 0;
};

// A clock that starts where it is set and moves only with the frames.
class SimulatedClock : public Clock {
public:
    explicit SimulatedClock(LocalTime start) : now_(start) {}
    LocalTime now() const override { return now_; }
    void set(LocalTime t) { now_ = t; }
    void advance(Ticks unscaled) { now_.utc_micros += unscaled; }

private:
    LocalTime now_;
};

} // namespace engine
