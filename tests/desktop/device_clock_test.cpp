// The device's local time a player's session starts from: the instant given, with the offset
// of the time zone in force then (summer time included).
#include "app/desktop/session/DeviceClock.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

struct Zone {
    const char* tz;
    std::time_t at;
    const char* local; // as the game's clock writes it
};

class DeviceClock : public ::testing::TestWithParam<Zone> {
protected:
    void SetUp() override {
        const char* old = std::getenv("TZ");
        had_ = old != nullptr;
        if (old) kept_ = old;
        setenv("TZ", GetParam().tz, 1);
        tzset();
    }
    void TearDown() override {
        if (had_)
            setenv("TZ", kept_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool had_ = false;
    std::string kept_;
};

TEST_P(DeviceClock, IsTheLocalTimeWithItsOffset) {
    const engine::LocalTime t = desktop::device_local_time(GetParam().at);
    EXPECT_EQ(t.utc_micros, static_cast<std::int64_t>(GetParam().at) * 1000000);
    EXPECT_EQ(t.format_round_trip(), GetParam().local);
}

// 1767268800 is 2026-01-01T12:00:00Z; 1782907200 is 2026-07-01T12:00:00Z.
INSTANTIATE_TEST_SUITE_P(
    Zones, DeviceClock,
    ::testing::Values(
        Zone{"UTC0", 1767268800, "2026-01-01T12:00:00.0000000+00:00"},
        Zone{"CET-1CEST,M3.5.0,M10.5.0/3", 1767268800, "2026-01-01T13:00:00.0000000+01:00"},
        Zone{"CET-1CEST,M3.5.0,M10.5.0/3", 1782907200, "2026-07-01T14:00:00.0000000+02:00"},
        Zone{"EST5EDT,M3.2.0,M11.1.0", 1767268800, "2026-01-01T07:00:00.0000000-05:00"}));

} // namespace
