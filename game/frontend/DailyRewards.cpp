/*
 * Runs a calendar of daily prizes from the last claim's day and time kept in the profile. `start`
 * sets up the clock and the debug offset, then `CheckRewards` turns the stored values into
 * `availableReward`, where 0 means nothing to claim. `ClaimPrize` depends on that result, writes
 * the new claim back and checks again, so the profile and the fields agree afterwards.
 */
#include "game/frontend/DailyRewards.h"

#include "game/frontend/Reward.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {
// A test offset beyond about eleven years is no test: kept within it, clock and format stay
// in range whatever the profile holds.
constexpr std::int32_t kMaxDebugHours = 100'000;
} // namespace

void DailyRewards::bind(engine::ClassBuilder<DailyRewards>& c) {
    c.static_field("_instance", &DailyRewards::_instance);
    // The base's fields, as members of this class.
    c.field("isSingleton", static_cast<bool DailyRewards::*>(&DailyRewards::isSingleton));
    c.field("isInitialized", static_cast<bool DailyRewards::*>(&DailyRewards::isInitialized));
    c.field("rewards", &DailyRewards::rewards);
    c.field("availableReward", &DailyRewards::availableReward);
    c.field("lastReward", &DailyRewards::lastReward);
    c.field("keepOpen", &DailyRewards::keepOpen);
    c.op("ClaimPrize", &DailyRewards::ClaimPrize);
    c.op("CheckRewards", &DailyRewards::CheckRewards);
    c.op("Reset", &DailyRewards::Reset);
}

engine::LocalTime DailyRewards::smallest_time() {
    return {-62'135'596'800LL * kSecond, 0};
}

void DailyRewards::start() {
    availableReward = 0;
    lastReward = 0;
    InitializeDate();
    log("Tovren AAAAAA");
    log("Tovren CCCCC");
    const std::int32_t hours = engine().profile().get_int(keys::DebugTime);
    debugTime = std::clamp(hours, -kMaxDebugHours, kMaxDebugHours) * kHour;
    log("Tovren VVVV");
    // Takes the seconds off the clock, so 10:15:42 counts as 10:15. It must come before
    // `CheckRewards`, which measures from `now`.
    now.utc_micros -= now.civil().second * kSecond;
    CheckRewards();
    if (onInitialize) onInitialize(false, "");
}

void DailyRewards::on_application_pause(bool paused) {
    DailyRewardsCore::on_application_pause(paused);
    CheckRewards();
}

// Days count from 1 and the list from 0; a day outside the list gives null, which callers must
// test.
Reward* DailyRewards::GetReward(int day) const {
    if (day < 1 || day > static_cast<int>(rewards.size())) return nullptr;
    return rewards[static_cast<std::size_t>(day - 1)];
}

void DailyRewards::CheckRewards() {
    engine::ProfileStore& profile = engine().profile();
    const std::string stored = profile.get_string(keys::LastRewardTime);
    lastReward = profile.get_int(keys::LastReward);
    const int days = static_cast<int>(rewards.size());
    // A day the list does not have (hand-edited, or a shorter list): the list starts again.
    if (lastReward < 0 || lastReward > days) lastReward = 0;
    if (stored.empty()) {
        availableReward = 1;
        return;
    }
    const auto parsed = engine::LocalTime::parse(stored);
    if (!parsed) {
        // `CheckRewards` runs again on every pause and claim, so the flag keeps this to one log
        // line per object.
        if (!unreadable_logged_)
            log("LastRewardTime \"" + stored +
                "\" is not a time this calendar can read: treated as never claimed, day 1 is "
                "claimable");
        unreadable_logged_ = true;
        lastReward = 0;
        availableReward = 1;
        return;
    }
    lastRewardTime = *parsed;
    const double hours =
        static_cast<double>(now.utc_micros + debugTime - lastRewardTime.utc_micros) /
        static_cast<double>(kHour);
    log(" Last claim was " + std::to_string(static_cast<long long>(hours)) + " hours ago.");
    // Whole 24-hour spans, not calendar dates, with the sign dropped: 23 hours gives 0, 30 gives
    // 1, 48 gives 2.
    const long long d = static_cast<long long>(std::abs(hours) / 24);
    if (d == 0) {
        availableReward = 0;
    } else if (d == 1) {
        // After the last day the calendar wraps: with 7 rewards, a claim of day 7 is followed by
        // day 1.
        if (lastReward == days) {
            availableReward = 1;
            lastReward = 0;
        } else {
            availableReward = lastReward + 1;
            log(" Player can claim prize " + std::to_string(availableReward));
        }
    } else {
        // Two spans or more break the streak. Only the fields change here; the profile keeps the
        // old day until the next claim.
        availableReward = 1;
        lastReward = 0;
        log(" Prize reset ");
    }
}

void DailyRewards::ClaimPrize() {
    if (availableReward >= 1) {
        if (onClaimPrize) onClaimPrize(availableReward);
        const Reward* entry = GetReward(availableReward);
        log(" Reward [" + (entry ? entry->describe() : std::string()) + "] Claimed!");
        engine::ProfileStore& profile = engine().profile();
        profile.set_int(keys::LastReward, availableReward);
        // The stored time includes the debug offset, as the comparison in `CheckRewards` does. The
        // check below therefore finds 0 hours passed and sets `availableReward` to 0, which
        // refuses a second claim.
        engine::LocalTime claimed = now;
        claimed.utc_micros += debugTime;
        profile.set_string(keys::LastRewardTime, claimed.format_round_trip());
        profile.set_int(keys::DebugTime, static_cast<std::int32_t>(debugTime / kHour));
    } else {
        log("Error! The player is trying to claim the same reward twice.");
    }
    CheckRewards();
}

// Time left until 24 hours after the last claim: 5 hours after it, 19 hours remain. It turns
// negative once that moment has passed.
TimeSpan DailyRewards::GetTimeDifference() const {
    return (lastRewardTime.utc_micros - now.utc_micros) - debugTime + kDay;
}

// Clears only the profile: `availableReward` and `lastReward` stand until the next `CheckRewards`,
// and `debugTime` is not reread there.
void DailyRewards::Reset() {
    engine::ProfileStore& profile = engine().profile();
    profile.remove(keys::LastReward);
    profile.remove(keys::LastRewardTime);
    profile.remove(keys::DebugTime);
}

} // namespace game
