// The reward calendar: a list of days, each with a reward. The next day may be claimed once
// the last claim is 24 to 48 hours old; 48 hours or more start the list again at day 1, and
// so does the day after the last one.
#pragma once

#include "game/frontend/DailyRewardsCore.h"
#include "game/profile/ProfileKeys.h"

#include <vector>

namespace game {

class Reward;

class DailyRewards : public DailyRewardsCore<DailyRewards> {
    ENGINE_CLASS(DailyRewards)
public:
    static void bind(engine::ClassBuilder<DailyRewards>& c);

    static constexpr const char* FMT = "O"; // ISO 8601, seven digits of the second, the offset

    void start() override;
    void on_application_pause(bool paused) override;

    void ClaimPrize();
    // Entry day - 1; null for a day outside the list.
    Reward* GetReward(int day) const;
    void CheckRewards();
    // Until the next day can be claimed.
    TimeSpan GetTimeDifference() const;
    void Reset();
    static const char* GetLastRewardKey() { return keys::LastReward.data(); }
    static const char* GetLastRewardTimeKey() { return keys::LastRewardTime.data(); }
    static const char* GetDebugTimeKey() { return keys::DebugTime.data(); }

    // .NET's smallest date-time, 0001-01-01: "never".
    static engine::LocalTime smallest_time();

    std::vector<Reward*> rewards;
    engine::LocalTime lastRewardTime = smallest_time();
    std::int32_t availableReward = 0;
    std::int32_t lastReward = 0;
    bool keepOpen = true;
    std::function<void(int day)> onClaimPrize;
    TimeSpan debugTime = 0;

private:
    bool unreadable_logged_ = false; // the stored time that does not parse is told once
};

} // namespace game
