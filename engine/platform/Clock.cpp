/*
 * Converts between UTC microseconds with an offset, calendar fields in local time and ISO 8601
 * text. Parsing checks the shape and ranges, proves that the date exists by sending it through
 * both day-number functions, then subtracts the offset to get UTC. In the other direction civil()
 * adds the offset back and splits the sum into fields, which the formatter prints beside the same
 * offset.
 */
#include "engine/platform/Clock.h"

#include <cstdio>

namespace engine {
namespace {

// Howard Hinnant's days-from-civil and its inverse.
std::int64_t days_from_civil(int y, int m, int d) {
    // January and February count as the end of the previous year, which puts the leap day last:
    // 2026-02-05 is worked out in year 2025, 2026-03-05 in 2026.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Days since 1 March, with March as month 0: 5 March gives (153 * 0 + 2) / 5 + 5 - 1 = 4.
    const unsigned doy = (153 * static_cast<unsigned>(m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void civil_from_days(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

bool digits(std::string_view s, std::size_t at, std::size_t n, int& out) {
    if (at + n > s.size()) return false;
    out = 0;
    for (std::size_t i = at; i < at + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

} // namespace

LocalTime::Civil LocalTime::civil() const {
    const std::int64_t local = utc_micros + std::int64_t{offset_minutes} * 60'000'000;
    std::int64_t days = local / 86'400'000'000;
    std::int64_t rest = local % 86'400'000'000;
    // Division truncates toward zero, so a time before 1970 leaves a negative rest. One
    // microsecond before the epoch becomes day -1 with 86,399,999,999 left, that is
    // 23:59:59.999999.
    if (rest < 0) rest += 86'400'000'000, --days;
    Civil c{};
    civil_from_days(days, c.year, c.month, c.day);
    c.hour = static_cast<int>(rest / 3'600'000'000);
    c.minute = static_cast<int>(rest / 60'000'000 % 60);
    c.second = static_cast<int>(rest / 1'000'000 % 60);
    c.micros = static_cast<int>(rest % 1'000'000);
    return c;
}

std::optional<LocalTime> LocalTime::parse(std::string_view s) {
    int y, mo, d, h, mi, sec;
    // The size test must stand before the first direct index into s; digits() checks its own
    // bounds.
    if (!digits(s, 0, 4, y) || s.size() < 19 || s[4] != '-' || !digits(s, 5, 2, mo) ||
        s[7] != '-' || !digits(s, 8, 2, d) || (s[10] != 'T' && s[10] != ' ') ||
        !digits(s, 11, 2, h) || s[13] != ':' || !digits(s, 14, 2, mi) || s[16] != ':' ||
        !digits(s, 17, 2, sec))
        return std::nullopt;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || sec > 59) return std::nullopt;
    int yy, mm, dd;
    civil_from_days(days_from_civil(y, mo, d), yy, mm, dd);
    if (yy != y || mm != mo || dd != d) return std::nullopt; // 31 April and the like

    std::size_t at = 19;
    std::int64_t micros = 0;
    if (at < s.size() && s[at] == '.') {
        // Digits after the sixth are consumed but add nothing, as scale has reached 0: ".5" gives
        // 500000 and ".1234567" gives 123456.
        int scale = 100000, n = 0;
        for (++at; at < s.size() && s[at] >= '0' && s[at] <= '9'; ++at, ++n)
            if (scale > 0) micros += (s[at] - '0') * scale, scale /= 10;
        if (n == 0) return std::nullopt;
    }
    int offset = 0;
    if (at < s.size() && s[at] == 'Z') {
        ++at;
    } else if (at < s.size() && (s[at] == '+' || s[at] == '-')) {
        int oh, om;
        if (!digits(s, at + 1, 2, oh) || at + 3 >= s.size() || s[at + 3] != ':' ||
            !digits(s, at + 4, 2, om) || oh > 14 || om > 59)
            return std::nullopt;
        // The sign covers the minutes too: "-05:30" gives -330.
        offset = (s[at] == '-' ? -1 : 1) * (oh * 60 + om);
        at += 6;
    } else {
        return std::nullopt;
    }
    if (at != s.size()) return std::nullopt;

    const std::int64_t local_seconds = days_from_civil(y, mo, d) * 86400 + h * 3600 + mi * 60 + sec;
    LocalTime t;
    t.offset_minutes = offset;
    // Local time less the offset is UTC: 10:00 at +01:00 is stored as 09:00.
    t.utc_micros = (local_seconds - std::int64_t{offset} * 60) * 1'000'000 + micros;
    return t;
}

std::string LocalTime::format_round_trip() const {
    const Civil c = civil();
    const int off = offset_minutes < 0 ? -offset_minutes : offset_minutes;
    char buf[64];
    // Microseconds times ten fill the seven fractional digits, so the last one is 0. The sign is
    // printed apart from the absolute offset: -330 becomes "-05:30".
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%07d%c%02d:%02d", c.year, c.month,
                  c.day, c.hour, c.minute, c.second, c.micros * 10, offset_minutes < 0 ? '-' : '+',
                  off / 60, off % 60);
    return buf;
}

} // namespace engine
