// The reward calendar's window, on the calendar's own object: the grid of days built from a
// template when it starts, the claim and close controls, the reward panel, the time left
// until the next day, and a test panel that moves the calendar's clock.
#pragma once

#include "engine/core/Behaviour.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class GridLayout;
class Image;
class ScrollView;
class Text;
} // namespace engine

namespace game {

class DailyRewards;
class DailyRewardUI;

class DailyRewardsInterface : public engine::Behaviour {
    ENGINE_CLASS(DailyRewardsInterface)
public:
    static void bind(engine::ClassBuilder<DailyRewardsInterface>& c);

    void awake() override;
    void start() override;
    void update() override;

    void OnClaimPrize(int day);
    void OnInitialize(bool error, const std::string& message);
    void UpdateUI();

    engine::SceneObject* canvas = nullptr; // the window's own object
    engine::SceneObject* dailyRewardTemplate = nullptr;
    bool isDebug = false;
    engine::SceneObject* panelDebug = nullptr;
    engine::Button* buttonAdvanceDay = nullptr;
    engine::Button* buttonAdvanceHour = nullptr;
    engine::Button* buttonReset = nullptr;
    engine::Button* buttonReloadScene = nullptr;
    engine::SceneObject* panelReward = nullptr;
    engine::Text* textReward = nullptr;
    engine::Button* buttonCloseReward = nullptr;
    engine::Image* imageReward = nullptr;
    engine::Button* buttonClaim = nullptr;
    engine::Button* buttonClose = nullptr;
    engine::Button* buttonCloseWindow = nullptr;
    engine::Text* textTimeDue = nullptr;
    engine::GridLayout* dailyRewardsGroup = nullptr;
    engine::ScrollView* scrollRect = nullptr;

private:
    // What the window's controls call, bound when it starts.
    void Claim();
    void CloseReward();
    void CloseWindow();
    void AdvanceDay();
    void AdvanceHour();
    void ResetCalendar();
    void ReloadScene();

    void bind_control(engine::Button* button, const char* operation);
    void CheckTimeDifference();
    void SnapToReward();

    bool readyToClaim = false;
    std::vector<DailyRewardUI*> dailyRewardsUI;
    DailyRewards* dailyRewards = nullptr;
};

} // namespace game
