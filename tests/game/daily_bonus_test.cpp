// The daily bonus: once a local calendar day, 1 to 18 coins paid on OK through the menu's
// RewardedVideo; the day key holds the year of its claim.
#include "GameFixture.h"
#include "MenuBank.h"

#include "engine/ui/Ui.h"
#include "game/frontend/daily_bonus.h"

#include <set>

using namespace testing_support;

namespace {

struct DailyBonus : GameFixture {
    void SetUp() override {
        GameFixture::SetUp();
        ensure_menu_bank();
    }
    // The menu opens at that local time; the profile stays from visit to visit.
    void open_menu(const std::string& local_time) {
        engine_->clock().set(*engine::LocalTime::parse(local_time));
        Json objects = menu_bank_objects();
        objects.push_back(object("Bonus", Json::array({{{"class", "daily_bonus"},
                                                        {"dailyBonus", "/Panel"},
                                                        {"pop_up", "/Panel/PopUp"},
                                                        {"pop_up_text", "/Panel/PopUp/Message"},
                                                        {"next_day", "/Panel/NextDay"}}})));
        const Json message = object("Message", Json::array({{{"class", "Text"}}}));
        objects.push_back(
            object("Panel", {},
                   Json::array({object("PopUp", {}, Json::array({message})), object("NextDay")})));
        load({{"objects", objects}});
        frames(1);
    }

    std::string message() { return get<engine::Text>("/Panel/PopUp/Message").text; }
    bool pop_up() { return at("/Panel/PopUp").active(); }
    bool next_day() { return at("/Panel/NextDay").active(); }
    game::daily_bonus& bonus() { return get<game::daily_bonus>("/Bonus"); }
    int drawn() {
        const engine::FieldInfo* f = bonus().class_info().field("get_coin");
        return static_cast<int>(std::get<std::int64_t>(f->get(&bonus())));
    }
    int key(const std::string& k) { return engine_->profile().get_int(k); }
    static std::string won(int coins) {
        return "You Have Win " + std::to_string(coins) +
               " Coins Come On Next Day To Get More Coins";
    }
};

TEST_F(DailyBonus, TakenOncePerDayPaidOnOkThenTheNextDayAgain) {
    open_menu("2026-03-05T10:00:00+01:00");
    EXPECT_TRUE(logged("Day 0"));
    EXPECT_FALSE(pop_up());
    EXPECT_FALSE(next_day());

    bonus().getDailyBonus();
    ASSERT_TRUE(pop_up());
    const int coins = drawn();
    EXPECT_EQ(message(), won(coins));
    EXPECT_EQ(key("TotalCash"), 0); // nothing is paid before OK
    bonus().press_ok();
    EXPECT_EQ(key("TotalCash"), coins);
    EXPECT_EQ(get<engine::Text>("/Coins").text, std::to_string(coins));
    EXPECT_FALSE(pop_up());
    EXPECT_TRUE(next_day());
    EXPECT_EQ(key("DB03/05"), 2026); // the year of the claim

    // Later that day: taken, and the control does nothing.
    open_menu("2026-03-05T22:00:00+01:00");
    EXPECT_TRUE(logged("Day 2026"));
    EXPECT_TRUE(next_day());
    bonus().getDailyBonus();
    EXPECT_EQ(times_logged("2026"), 1);
    EXPECT_FALSE(pop_up());
    EXPECT_EQ(key("TotalCash"), coins);

    // The next day has a key of its own.
    open_menu("2026-03-06T08:00:00+01:00");
    EXPECT_FALSE(next_day());
    bonus().getDailyBonus();
    EXPECT_TRUE(pop_up());
    bonus().press_ok();
    EXPECT_EQ(key("DB03/06"), 2026);
    EXPECT_EQ(key("TotalCash"), coins + drawn());
}

TEST_F(DailyBonus, TheDayIsTheLocalDateFixedWhenTheMenuOpens) {
    // 01:30 on 6 March in UTC is still the evening of 5 March at UTC-02:00.
    open_menu("2026-03-05T23:59:59-02:00");
    frames(2 * fps); // past local midnight
    bonus().getDailyBonus();
    bonus().press_ok();
    EXPECT_EQ(key("DB03/05"), 2026);
    EXPECT_EQ(key("DB03/06"), 0);
}

TEST_F(DailyBonus, ASecondPressBeforeOkDrawsAgainAndOnlyTheShownAmountIsPaid) {
    open_menu("2026-03-05T10:00:00+01:00");
    bonus().getDailyBonus();
    const int first = drawn();
    int second = first;
    for (int i = 0; i < 20 && second == first; ++i) { // a seed may draw the same twice
        bonus().getDailyBonus();
        second = drawn();
    }
    ASSERT_NE(second, first);
    EXPECT_EQ(message(), won(second));
    bonus().press_ok();
    EXPECT_EQ(key("TotalCash"), second);
}

struct YearCase {
    const char* name;
    std::optional<int> stored; // the day key before the menu opens
    bool taken;
};

TEST_F(DailyBonus, ADayCountsAsTakenOnlyInTheYearOfItsClaim) {
    const YearCase cases[] = {
        {"never claimed", std::nullopt, false}, {"zero", 0, false},
        {"an older build's 1", 1, false},       {"last year", 2025, false},
        {"another year", 2030, false},          {"this year", 2026, true},
    };
    for (const YearCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine_->profile().remove("DB07/04");
        if (c.stored) engine_->profile().set_int("DB07/04", *c.stored);
        open_menu("2026-07-04T09:00:00+00:00");
        EXPECT_EQ(next_day(), c.taken);
        bonus().getDailyBonus();
        EXPECT_EQ(pop_up(), !c.taken);
    }
    // Claimed in 2026: in 2027 the same date is free again, and then taken for 2027.
    open_menu("2027-07-04T09:00:00+00:00");
    EXPECT_FALSE(next_day());
    bonus().getDailyBonus();
    bonus().press_ok();
    EXPECT_EQ(key("DB07/04"), 2027);
}

TEST_F(DailyBonus, AmountsStayWithinOneToEighteenOverManySeeds) {
    std::set<int> seen;
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        engine_->random().reseed(seed);
        engine_->profile().remove("DB03/05");
        open_menu("2026-03-05T10:00:00+01:00");
        bonus().getDailyBonus();
        const int coins = drawn();
        ASSERT_GE(coins, 1) << "seed " << seed;
        ASSERT_LE(coins, 18) << "seed " << seed;
        seen.insert(coins);
    }
    EXPECT_EQ(seen.size(), 18u); // every amount comes up
}

} // namespace
