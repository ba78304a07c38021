/*
 * Runs the calendar's window: it builds a cell for each reward, shows the open day or the time
 * left, and pays out claims. awake hooks two callbacks into the DailyRewards on the same object,
 * and start builds the cells and binds the buttons. UpdateUI is the centre: it has the calendar
 * check again, then derives the cell states, the buttons and `readyToClaim`. Each update ticks the
 * clock and calls UpdateUI when the countdown ends. A claim runs from Claim through ClaimPrize to
 * OnClaimPrize, then back to UpdateUI.
 */
#include "game/frontend/DailyRewardsInterface.h"

#include "engine/Engine.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Ui.h"
#include "game/frontend/CoinPayment.h"
#include "game/frontend/DailyRewardUI.h"
#include "game/frontend/DailyRewards.h"
#include "game/frontend/Reward.h"

#include <algorithm>

namespace game {

void DailyRewardsInterface::bind(engine::ClassBuilder<DailyRewardsInterface>& c) {
    c.field("canvas", &DailyRewardsInterface::canvas);
    c.field("dailyRewardTemplate", &DailyRewardsInterface::dailyRewardTemplate);
    c.field("isDebug", &DailyRewardsInterface::isDebug);
    c.field("panelDebug", &DailyRewardsInterface::panelDebug).optional = true;
    c.field("buttonAdvanceDay", &DailyRewardsInterface::buttonAdvanceDay).optional = true;
    c.field("buttonAdvanceHour", &DailyRewardsInterface::buttonAdvanceHour).optional = true;
    c.field("buttonReset", &DailyRewardsInterface::buttonReset).optional = true;
    c.field("buttonReloadScene", &DailyRewardsInterface::buttonReloadScene).optional = true;
    c.field("panelReward", &DailyRewardsInterface::panelReward);
    c.field("textReward", &DailyRewardsInterface::textReward);
    c.field("buttonCloseReward", &DailyRewardsInterface::buttonCloseReward);
    c.field("imageReward", &DailyRewardsInterface::imageReward);
    c.field("buttonClaim", &DailyRewardsInterface::buttonClaim);
    c.field("buttonClose", &DailyRewardsInterface::buttonClose);
    c.field("buttonCloseWindow", &DailyRewardsInterface::buttonCloseWindow);
    c.field("textTimeDue", &DailyRewardsInterface::textTimeDue);
    c.field("dailyRewardsGroup", &DailyRewardsInterface::dailyRewardsGroup);
    c.field("scrollRect", &DailyRewardsInterface::scrollRect);
    c.field("readyToClaim", &DailyRewardsInterface::readyToClaim);
    // Built when the window starts.
    c.field("dailyRewardsUI", &DailyRewardsInterface::dailyRewardsUI).optional = true;
    c.op("OnClaimPrize", &DailyRewardsInterface::OnClaimPrize);
    c.op("UpdateUI", &DailyRewardsInterface::UpdateUI);
    c.op("Claim", &DailyRewardsInterface::Claim);
    c.op("CloseReward", &DailyRewardsInterface::CloseReward);
    c.op("CloseWindow", &DailyRewardsInterface::CloseWindow);
    c.op("AdvanceDay", &DailyRewardsInterface::AdvanceDay);
    c.op("AdvanceHour", &DailyRewardsInterface::AdvanceHour);
    c.op("ResetCalendar", &DailyRewardsInterface::ResetCalendar);
    c.op("ReloadScene", &DailyRewardsInterface::ReloadScene);
}

void DailyRewardsInterface::awake() {
    canvas->set_active(false);
    dailyRewards = object().get<DailyRewards>();
    // Without a calendar the pointer stays null, and start, update and UpdateUI return at once.
    if (!dailyRewards) {
        log("DailyRewardsInterface on " + object().path() + ": no DailyRewards on this object");
        return;
    }
    // The calendar and its window share an object, so the callbacks die with both.
    dailyRewards->onClaimPrize = [this](int day) { OnClaimPrize(day); };
    dailyRewards->onInitialize = [this](bool error, const std::string& message) {
        OnInitialize(error, message);
    };
}

void DailyRewardsInterface::start() {
    if (!dailyRewards) return;
    engine::Scene& scene = engine().scene();
    const int days = static_cast<int>(dailyRewards->rewards.size());
    for (int day = 1; day <= days; ++day) {
        engine::SceneObject& cell = scene.instantiate(
            *dailyRewardTemplate, &dailyRewardsGroup->object(), "Day " + std::to_string(day));
        cell.set_local_scale({1, 1, 1});
        // The grid gives places to active children only, so the cell must be switched on before
        // the layout below.
        cell.set_active(true);
        auto* ui = cell.get<DailyRewardUI>();
        // All cells are made from the same template, so the first one without the component ends
        // the loop.
        if (!ui) {
            log("DailyRewardsInterface: the day template " + dailyRewardTemplate->path() +
                " has no DailyRewardUI");
            break;
        }
        // Initialize writes the day and the reward into the texts, so both are set before it.
        ui->day = day;
        ui->reward = dailyRewards->GetReward(day);
        ui->Initialize();
        dailyRewardsUI.push_back(ui);
    }
    dailyRewardsGroup->layout();

    if (panelDebug) panelDebug->set_active(isDebug);
    // Hidden until UpdateUI finds nothing to claim.
    buttonClose->object().set_active(false);

    bind_control(buttonClaim, "Claim");
    bind_control(buttonCloseReward, "CloseReward");
    bind_control(buttonClose, "CloseWindow");
    bind_control(buttonCloseWindow, "CloseWindow");
    bind_control(buttonAdvanceDay, "AdvanceDay");
    bind_control(buttonAdvanceHour, "AdvanceHour");
    bind_control(buttonReset, "ResetCalendar");
    bind_control(buttonReloadScene, "ReloadScene");

    // Before the calendar has its clock the check would count from 1970; its first check
    // updates the window (OnInitialize).
    if (dailyRewards->isInitialized) UpdateUI();
}

void DailyRewardsInterface::bind_control(engine::Button* button, const char* operation) {
    // The operation is looked up by the name registered in `bind`, so the two strings must agree.
    // The call is added behind those the button already has, and an optional button left null is
    // skipped.
    if (button) button->onClick.push_back({this, class_info().operation(operation), std::nullopt});
}

void DailyRewardsInterface::update() {
    if (!dailyRewards) return;
    // The countdown is measured from the calendar's clock, so the clock moves on first.
    dailyRewards->TickTime();
    CheckTimeDifference();
}

void DailyRewardsInterface::CheckTimeDifference() {
    if (readyToClaim) return;
    const TimeSpan left = dailyRewards->GetTimeDifference();
    // With no claim on record `lastRewardTime` is still in year 1, so the time left is far below 0
    // and this branch is taken at once. UpdateUI then sets `readyToClaim` again from its own
    // check.
    if (left <= 0) {
        readyToClaim = true;
        UpdateUI();
        SnapToReward();
        return;
    }
    textTimeDue->text =
        "Come back in " + DailyRewards::GetFormattedTime(left) + " for your next reward";
}

void DailyRewardsInterface::UpdateUI() {
    if (!dailyRewards) return;
    dailyRewards->CheckRewards();
    bool claimable = false;
    for (DailyRewardUI* cell : dailyRewardsUI) {
        // The open day is tested first, since it can lie above `lastReward` and would then count
        // as locked. With `lastReward` 3 and day 4 open, days 1 to 3 are claimed and day 5 onwards
        // is locked; while `availableReward` is 0, day 4 is locked as well.
        if (cell->day == dailyRewards->availableReward)
            cell->state = DailyRewardState::UNCLAIMED_AVAILABLE;
        else if (cell->day > dailyRewards->lastReward)
            cell->state = DailyRewardState::UNCLAIMED_UNAVAILABLE;
        else
            cell->state = DailyRewardState::CLAIMED;
        cell->Refresh();
        claimable = claimable || cell->state == DailyRewardState::UNCLAIMED_AVAILABLE;
    }
    buttonClaim->object().set_active(claimable);
    buttonClose->object().set_active(!claimable);
    if (claimable) {
        SnapToReward();
        textTimeDue->text = "You can claim your reward!";
    }
    // False lets CheckTimeDifference run the countdown again; true stops it, so the claim text
    // stays.
    readyToClaim = claimable;
}

void DailyRewardsInterface::SnapToReward() {
    dailyRewardsGroup->layout();
    if (dailyRewardsUI.empty()) return;
    const int last = static_cast<int>(dailyRewardsUI.size()) - 1;
    // Days count from 1 and cells from 0, so `lastReward` used as an index picks the day after the
    // last claim: 3 picks day 4. Once the last day is claimed, the clamp keeps to the last cell.
    const DailyRewardUI* cell =
        dailyRewardsUI[static_cast<std::size_t>(std::clamp(dailyRewards->lastReward, 0, last))];
    const auto& children = scrollRect->content->children();
    // The place is sought among all children of the content, which may hold more than the day
    // cells. Index 3 of 8 children scrolls to 0.375.
    const auto at = std::find(children.begin(), children.end(), &cell->object());
    if (at == children.end()) return;
    scrollRect->set_vertical_position(static_cast<float>(at - children.begin()) /
                                      static_cast<float>(children.size()));
}

void DailyRewardsInterface::OnInitialize(bool error, const std::string& message) {
    (void)message;
    if (error) return;
    const bool claimable = dailyRewards->availableReward > 0;
    UpdateUI();
    // With nothing to claim and `keepOpen` off, the object is left as it is, not switched off.
    if (claimable || dailyRewards->keepOpen) object().set_active(true);
    SnapToReward();
    CheckTimeDifference();
}

void DailyRewardsInterface::OnClaimPrize(int day) {
    log("Day : " + std::to_string(day));
    panelReward->set_active(true);
    const Reward* r = dailyRewards->GetReward(day);
    // The panel is already showing by now; a day outside the list pays nothing and leaves the old
    // text and picture.
    if (!r) return;
    imageReward->sprite = r->sprite;
    // Only a reward of 1 or more is paid as coins; below that the message names the unit alone.
    if (r->reward >= 1) {
        pay_coins(engine(), r->reward);
        textReward->text =
            "Congrates You have got " + std::to_string(r->reward) + " " + r->unit + "!";
    } else {
        log("Reward2 : " + std::to_string(r->reward));
        textReward->text = "You got " + r->unit + "!";
    }
}

void DailyRewardsInterface::Claim() {
    // OnClaimPrize runs inside this call, so the reward panel is filled before the window is
    // updated.
    dailyRewards->ClaimPrize();
    readyToClaim = false;
    UpdateUI();
}

void DailyRewardsInterface::CloseReward() {
    panelReward->set_active(false);
    // Without `keepOpen` the whole window closes along with the reward panel.
    object().set_active(dailyRewards->keepOpen);
}

void DailyRewardsInterface::CloseWindow() {
    object().set_active(false);
}

void DailyRewardsInterface::AdvanceDay() {
    // Moves the test offset, not the clock; it reaches the profile only with the next claim.
    dailyRewards->debugTime += kDay;
    UpdateUI();
}

void DailyRewardsInterface::AdvanceHour() {
    dailyRewards->debugTime += kHour;
    UpdateUI();
}

void DailyRewardsInterface::ResetCalendar() {
    dailyRewards->Reset();
    dailyRewards->debugTime = 0;
    dailyRewards->lastRewardTime = DailyRewards::smallest_time();
    // With the last claim back in year 1, the next CheckTimeDifference finds the wait over and has
    // UpdateUI open day 1.
    readyToClaim = false;
}

void DailyRewardsInterface::ReloadScene() {
    engine().load_scene(engine().scene().name());
}

} // namespace game
