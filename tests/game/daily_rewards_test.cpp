// The reward calendar and its window, as the main menu carries it: which day is claimable after how
// long, the claim and its payment, the countdown, the clock across pause and resume, the test
// controls, a stored time that cannot be read, and the single instance.
#include "GameFixture.h"
#include "MenuBank.h"

#include "engine/ui/ScrollView.h"
#include "engine/ui/Ui.h"
#include "game/frontend/DailyRewardUI.h"
#include "game/frontend/DailyRewards.h"
#include "game/frontend/DailyRewardsInterface.h"

#include <fstream>
#include <sstream>

using namespace testing_support;

namespace {

// The +01:00 offset matters as well as the hour: claimed_at spells it out, so a claim stamped with
// another offset would fail to match.
constexpr const char* kOpened = "2026-03-05T12:00:00+01:00";
// Compared with exact equality, so the window has to set these very component values, not merely
// close ones.
const glm::vec4 kClaimTint = {0.98f, 0.78f, 0.25f, 1}, kLockedTint = {0.45f, 0.42f, 0.5f, 1};

// Takes the calendar window out of the real main menu and puts it in a small scene. A test that
// needs another profile, another reward or an extra object sets the profile, `window` or `more`
// first and then calls open(), which builds the scene from them.
struct Calendar : GameFixture {
    Json window;               // the menu's calendar window
    Json more = Json::array(); // more objects at the root

    void SetUp() override {
        GameFixture::SetUp();
        ensure_menu_bank();
        std::ifstream in(PRANKHOUSE_SOURCE_DIR "/scenes/main_menu.json");
        std::stringstream text;
        text << in.rdbuf();
        // Exceptions stay on, so a scene file that is missing or malformed ends the test here, and
        // comments inside the JSON are skipped instead of rejected.
        const Json menu = Json::parse(text.str(), nullptr, true, /*ignore_comments=*/true);
        for (const Json& o : menu["objects"])
            if (o["name"] == "Canvas")
                for (const Json& c : o["children"])
                    if (c["name"] == "DailyRewards") window = c;
        // A fatal failure in SetUp keeps the test body from running. Without this check, the
        // indexing below would quietly build members on a null value.
        ASSERT_TRUE(window.is_object()) << "main_menu has no /Canvas/DailyRewards";
        drop_menu_calls(window); // the menu's own objects are not in these scenes
        // Relies on the component order in the scene file: the second one must be the one that
        // reads isDebug. A component inserted before it would receive the flag instead.
        window["components"][1]["isDebug"] = true;
    }
    // Edits the tree in place, at every depth. Claim, Close and OK still work in the tests
    // afterwards, so their effect does not come from the onClick entries removed here.
    static void drop_menu_calls(Json& o) {
        if (o.contains("components"))
            for (Json& c : o["components"])
                if (c.contains("onClick")) c.erase("onClick");
        if (o.contains("children"))
            for (Json& child : o["children"])
                drop_menu_calls(child);
    }
    // The menu at that local time, with the calendar window shown as the menu shows it.
    void open(const std::string& local_time = kOpened) {
        // Set before the load, so the calendar finds this time from its first reading on. The text
        // has to be a valid time, since the parsed result is used without a check.
        engine_->clock().set(*engine::LocalTime::parse(local_time));
        Json objects = menu_bank_objects();
        objects.push_back(object("Canvas", {}, Json::array({window})));
        for (const Json& o : more)
            objects.push_back(o);
        load({{"objects", objects}});
        at("/Canvas/DailyRewards").set_active(true);
        frames(1);
    }
    game::DailyRewards& calendar() { return get<game::DailyRewards>("/Canvas/DailyRewards"); }
    void claim() { get<engine::Button>("/Canvas/DailyRewards/Claim").press(); }
    bool shown(const std::string& path) { return at("/Canvas/DailyRewards" + path).active(); }
    std::string text(const std::string& path) {
        return get<engine::Text>("/Canvas/DailyRewards" + path).text;
    }
    std::string cell(int day) {
        return "/Canvas/DailyRewards/Scroll/Days/Day " + std::to_string(day);
    }
    bool locked(int day) { return at(cell(day) + "/Lock").active(); }
    glm::vec4 tint(int day) { return get<engine::Image>(cell(day) + "/Background").colour; }
    // The day the window offers now, 0 for none.
    int offered() {
        // The button and the cells are read together: a Claim button shown while no cell is
        // available gives -1, which equals no expected day and so fails the test.
        if (!shown("/Claim")) return 0;
        for (int day = 1; day <= 7; ++day)
            if (get<game::DailyRewardUI>(cell(day)).state ==
                game::DailyRewardState::UNCLAIMED_AVAILABLE)
                return day;
        return -1;
    }
    // The profile of a claim of `day` made `hours` before kOpened.
    void claimed_before(int day, int hours) {
        engine::LocalTime t = *engine::LocalTime::parse(kOpened);
        // Only the instant moves; the offset stays. 30 hours give 06:00 on 4 March, and a negative
        // count puts the claim in the future: -30 gives 18:00 on 6 March.
        t.utc_micros -= hours * game::kHour;
        engine_->profile().set_int("LastReward", day);
        engine_->profile().set_string("LastRewardTime", t.format_round_trip());
    }
    // Written in the format "O", within a tenth of a second of the window opened.
    static ::testing::Matcher<std::string> claimed_at(const std::string& second) {
        // The whole text must match. Seven fraction digits starting with 0 mean less than a tenth
        // of a second, so 12:00:00.0166667+01:00 passes and 12:00:00.1000000+01:00 does not. The
        // slack is for the frame that open() runs.
        return ::testing::MatchesRegex(second + "\\.0[0-9]{6}\\+01:00");
    }
    int lines_with(const std::string& text) const {
        int n = 0;
        for (auto& l : engine_->log().lines())
            n += l.text.find(text) != std::string::npos;
        return n;
    }
};

TEST_F(Calendar, ANewProfileOffersDayOneInAWindowOfSevenCells) {
    open();
    EXPECT_TRUE(logged("Tovren AAAAAA"));
    EXPECT_TRUE(shown(""));
    EXPECT_EQ(offered(), 1);
    // Close stays hidden while a reward waits and appears once it is claimed, as the next test
    // checks.
    EXPECT_FALSE(shown("/Close"));
    EXPECT_EQ(text("/TimeDue"), "You can claim your reward!");
    EXPECT_EQ(at("/Canvas/DailyRewards/Scroll/Days").children().size(), 7u);
    EXPECT_EQ(text("/Scroll/Days/Day 5/Day"), "Day 5");
    EXPECT_EQ(text("/Scroll/Days/Day 5/Amount"), "50");
    EXPECT_EQ(get<engine::Image>(cell(7) + "/Picture").sprite, "chest");
    EXPECT_FALSE(locked(1));
    EXPECT_EQ(tint(1), kClaimTint);
    for (int day = 2; day <= 7; ++day) {
        EXPECT_TRUE(locked(day)) << day;
        EXPECT_EQ(tint(day), kLockedTint) << day;
    }
    EXPECT_FALSE(shown("/DayTemplate")); // the template itself stays hidden
    EXPECT_TRUE(shown("/Debug"));        // isDebug
}

// Starts with 7 coins so that adding the 10 of day 1 can be told from overwriting the balance: 17,
// not 10.
TEST_F(Calendar, AClaimPaysShowsThePanelAndCountsDownToTheNextDay) {
    engine_->profile().set_int("TotalCash", 7);
    open();
    claim();
    EXPECT_TRUE(logged("Day : 1"));
    EXPECT_TRUE(logged(" Reward [10 Coins] Claimed!"));
    EXPECT_TRUE(shown("/RewardPanel"));
    EXPECT_EQ(text("/RewardPanel/Message"), "Congrates You have got 10 Coins!");
    EXPECT_EQ(get<engine::Image>("/Canvas/DailyRewards/RewardPanel/Picture").sprite, "coins");
    EXPECT_EQ(engine_->profile().get_int("TotalCash"), 17);
    EXPECT_EQ(get<engine::Text>("/Coins").text, "17");
    EXPECT_EQ(engine_->profile().get_int("LastReward"), 1);
    EXPECT_THAT(engine_->profile().get_string("LastRewardTime"), claimed_at("2026-03-05T12:00:00"));
    EXPECT_EQ(offered(), 0);
    EXPECT_TRUE(shown("/Close"));
    EXPECT_FALSE(locked(1));

    frames(1);
    // The next day comes 24 hours after the claim, not at midnight. One frame later slightly less
    // than 24:00:00 is left, and the fraction is cut off, not rounded.
    EXPECT_EQ(text("/TimeDue"), "Come back in 23:59:59 for your next reward");
    seconds(61);
    EXPECT_EQ(text("/TimeDue"), "Come back in 23:58:58 for your next reward");

    // The same day again: refused, nothing written.
    calendar().ClaimPrize();
    // ClaimPrize is called directly because the Claim button is hidden by now; the calendar itself
    // has to refuse.
    EXPECT_TRUE(logged("Error! The player is trying to claim the same reward twice."));
    EXPECT_EQ(engine_->profile().get_int("TotalCash"), 17);
    // More than a minute has passed since the claim, so a second write would read 12:01:01 and
    // fail here.
    EXPECT_THAT(engine_->profile().get_string("LastRewardTime"), claimed_at("2026-03-05T12:00:00"));

    // Closing the panel keeps the window (keepOpen); Close hides it.
    get<engine::Button>("/Canvas/DailyRewards/RewardPanel/OK").press();
    EXPECT_FALSE(shown("/RewardPanel"));
    EXPECT_TRUE(shown(""));
    get<engine::Button>("/Canvas/DailyRewards/Close").press();
    EXPECT_FALSE(at("/Canvas/DailyRewards").active());
}

struct Return {
    const char* name;
    int claimed_day;
    int hours_ago;
    int offered;
    const char* log_line; // "" for none to look for
};

// Less than a day after a claim nothing is offered, between one and two days the following day is,
// and after that the row starts again at 1. Day 7 is followed by day 1, and so is a stored 12,
// which lies past the seven cells. A claim 30 hours in the future still leads to the next day.
TEST_F(Calendar, TheDayOfferedDependsOnHowLongAgoTheLastClaimWas) {
    const Return cases[] = {
        {"the same day", 3, 10, 0, " Last claim was 10 hours ago."},
        {"the next day", 3, 30, 4, " Player can claim prize 4"},
        {"a day missed", 3, 50, 1, " Prize reset "},
        {"after the last day", 7, 25, 1, ""},
        {"a clock set back a day", 2, -30, 3, " Player can claim prize 3"},
        {"a day the list lacks", 12, 25, 1, ""},
    };
    for (const Return& c : cases) {
        SCOPED_TRACE(c.name);
        claimed_before(c.claimed_day, c.hours_ago);
        open();
        EXPECT_EQ(offered(), c.offered);
        if (*c.log_line) {
            EXPECT_TRUE(logged(c.log_line));
        }
    }
}

TEST_F(Calendar, TheDaysScrollToTheDayOffered) {
    struct Case {
        int claimed_day, hours_ago, offered;
    };
    for (const Case& c : {Case{0, 0, 1}, Case{3, 30, 4}, Case{6, 30, 7}, Case{7, 30, 1}}) {
        SCOPED_TRACE(c.offered);
        // Day 0 writes no claim, so that case must come first, while the profile is still empty;
        // the later cases leave theirs behind.
        if (c.claimed_day) claimed_before(c.claimed_day, c.hours_ago);
        open();
        ASSERT_EQ(offered(), c.offered);
        // The position is the share of the seven cells that lie before the offered one: day 1
        // gives 0, day 4 gives 3/7, and day 7 gives 6/7 rather than 1.
        EXPECT_FLOAT_EQ(get<engine::ScrollView>("/Canvas/DailyRewards/Scroll").vertical_position(),
                        static_cast<float>(c.offered - 1) / 7);
    }
}

TEST_F(Calendar, AFiftyCoinDayRaisesTheBalanceAndTheMenuLabel) {
    engine_->profile().set_int("TotalCash", 120);
    claimed_before(4, 25);
    open();
    ASSERT_EQ(offered(), 5);
    claim();
    EXPECT_EQ(engine_->profile().get_int("TotalCash"), 170);
    EXPECT_EQ(get<engine::Text>("/Coins").text, "170");
    EXPECT_EQ(engine_->profile().get_int("LastReward"), 5);
    for (int day = 1; day <= 5; ++day)
        EXPECT_FALSE(locked(day)) << day; // claimed
    EXPECT_TRUE(locked(6));
}

TEST_F(Calendar, ADayWithoutAnAmountPaysNothingAndSaysWhatItGave) {
    // Changes the scene's JSON, so it has to come before open(). The indices follow the order of
    // children in the scene file.
    auto& day1 = window["children"][0]["children"][0]["components"][0]; // Rewards/Day1
    day1["reward"] = 0;
    day1["unit"] = "Lucky Hat";
    open();
    // With a reward of 0 the unit takes the place of the number, in the cell and in the panel's
    // message.
    EXPECT_EQ(text("/Scroll/Days/Day 1/Amount"), "Lucky Hat");
    claim();
    EXPECT_TRUE(logged("Reward2 : 0"));
    EXPECT_EQ(text("/RewardPanel/Message"), "You got Lucky Hat!");
    EXPECT_EQ(engine_->profile().get_int("TotalCash"), 0);
}

TEST_F(Calendar, AStoredTimeThatCannotBeReadCountsAsNeverClaimedAndSaysSoOnce) {
    for (const char* stored : {"yesterday", "2026-03-05T12:00", "05/03/2026 12:00:00"}) {
        SCOPED_TRACE(stored);
        // A day is stored too, to show that it is ignored when its time cannot be read: day 1 is
        // offered, not day 5.
        engine_->profile().set_int("LastReward", 4);
        engine_->profile().set_string("LastRewardTime", stored);
        open();
        frames(3);
        // The frames and this further check give the calendar more chances to read the bad text,
        // yet the log may hold the complaint just once.
        calendar().CheckRewards();
        EXPECT_EQ(offered(), 1);
        EXPECT_EQ(lines_with("is not a time this calendar can read"), 1);
        EXPECT_TRUE(locked(2)); // nothing counts as claimed
        claim();
        EXPECT_THAT(engine_->profile().get_string("LastRewardTime"),
                    claimed_at("2026-03-05T12:00:00"));
        // The next text is counted from an empty log; otherwise its single line would make two.
        engine_->log().forget();
    }
}

TEST_F(Calendar, TheClockRunsOnRealFrameTimeAndIsReadAgainOnResume) {
    open();
    claim();
    engine_->time().set_scale(0); // the game's pause does not stop the calendar's clock
    seconds(2);
    EXPECT_EQ(text("/TimeDue"), "Come back in 23:59:58 for your next reward");
    engine_->time().set_scale(1);

    // A minute with the window closed counts when it is shown again.
    get<engine::Button>("/Canvas/DailyRewards/Close").press();
    seconds(60);
    at("/Canvas/DailyRewards").set_active(true);
    frames(1);
    // 2 seconds, 60 seconds and one frame have passed since the claim, which leaves a little under
    // 23:58:58.
    EXPECT_EQ(text("/TimeDue"), "Come back in 23:58:57 for your next reward");

    // Away for a day: the device's clock moved on while the game did not run.
    engine_->set_application_paused(true);
    engine::LocalTime later = engine_->clock().now();
    later.utc_micros += 25 * game::kHour;
    // The jump falls between pause and resume, so the day offered below shows that the calendar
    // reads the device's clock again on resume.
    engine_->clock().set(later);
    engine_->set_application_paused(false);
    frames(1);
    EXPECT_EQ(offered(), 2);
}

TEST_F(Calendar, TheTestControlsMoveTheClockAndResetTheCalendar) {
    open();
    claim();
    get<engine::Button>("/Canvas/DailyRewards/Debug/AdvanceHour").press();
    frames(1);
    EXPECT_EQ(text("/TimeDue"), "Come back in 22:59:59 for your next reward");
    get<engine::Button>("/Canvas/DailyRewards/Debug/AdvanceDay").press();
    // Checked without a frame in between: the button itself brings the cells up to date. The clock
    // is now 1 + 24 = 25 hours ahead.
    EXPECT_EQ(offered(), 2);
    claim();
    EXPECT_EQ(engine_->profile().get_int("DebugTime"), 25); // whole hours
    // The claim is stamped with the moved clock: 12:00 on 5 March plus 25 hours is 13:00 on 6
    // March.
    EXPECT_THAT(engine_->profile().get_string("LastRewardTime"), claimed_at("2026-03-06T13:00:00"));
    // The moved clock counts from the claim it made: nothing more until the next day.
    EXPECT_EQ(offered(), 0);
    frames(1);
    EXPECT_EQ(text("/TimeDue"), "Come back in 23:59:59 for your next reward");

    get<engine::Button>("/Canvas/DailyRewards/Debug/Reset").press();
    EXPECT_EQ(engine_->profile().get_string("LastRewardTime"), "");
    EXPECT_EQ(engine_->profile().get_int("LastReward"), 0);
    EXPECT_EQ(engine_->profile().get_int("DebugTime"), 0);
    frames(1);
    // With the claim and the moved clock both cleared, the calendar is back where a new profile
    // starts.
    EXPECT_EQ(offered(), 1);
}

// The extra calendar stands after the menu's in the scene. It has to hide its whole object, child
// included, and leave the shared instance pointing at the first.
TEST_F(Calendar, ASecondCalendarTakesItselfOutOfTheScene) {
    more.push_back(object("Second",
                          Json::array({{{"class", "DailyRewards"}, {"rewards", Json::array()}}}),
                          Json::array({object("inside")})));
    open();
    EXPECT_FALSE(at("/Second").active());
    EXPECT_FALSE(at("/Second/inside").active());
    EXPECT_EQ(game::DailyRewards::_instance, &calendar());
    EXPECT_EQ(game::DailyRewards::instance(engine_->scene()), &calendar());
}

// The second call must return the calendar made by the first instead of adding another.
TEST_F(Calendar, WithoutACalendarInTheSceneOneIsMadeOnAHiddenObject) {
    load({{"objects", Json::array({object("a")})}});
    game::DailyRewards* made = game::DailyRewards::instance(engine_->scene());
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(made->object().active());
    EXPECT_EQ(game::DailyRewards::instance(engine_->scene()), made);
}

} // namespace
