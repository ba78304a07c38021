// The main menu's sound switch in the window: what it shows is what the player hears, every
// time the menu opens, and a new player hears the music and the clicks.
#include "DesktopFixture.h"
#include "app/desktop/session/SoundSwitch.h"
#include "app/session/Session.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Ui.h"
#include "game/GameClasses.h"
#include "game/profile/ProfileKeys.h"

namespace desktop_testing {
namespace {

struct SoundSwitchTest : DesktopFixture {
    desktop::SoundSwitch sound;

    void SetUp() override {
        DesktopFixture::SetUp();
        use_game_scenes();
    }
    // The menu opened, as the window runs it, until it shows.
    void open_menu() {
        engine_->load_scene("main_menu");
        for (int i = 0; i < 6 * 60 + 10; ++i) {
            engine_->run_frame(engine::kTicksPerSecond / 60);
            sound.after_frame(*engine_);
        }
    }
    engine::AudioSource& source(const char* name) {
        return *engine_->scene().find_any(name)->get<engine::AudioSource>();
    }
    float heard_music() { return source("bg_music").playing() ? source("bg_music").volume : 0; }
    bool shows_on() { return at("/Canvas/Settings/SoundOn").active_self(); }
    bool shows_off() { return at("/Canvas/Settings/SoundOff").active_self(); }
    bool clicks() {
        source("click").stop();
        at("/Canvas/MainMenu/Play").get<engine::Button>()->press();
        return source("click").playing();
    }
};

TEST_F(SoundSwitchTest, ANewPlayerHearsMusicAndClicksAndTheSwitchSaysOn) {
    desktop::SoundSwitch::new_player_default(engine_->profile());
    EXPECT_EQ(engine_->profile().get_int(game::keys::Sound), 1);
    open_menu();
    EXPECT_GT(heard_music(), 0);
    EXPECT_TRUE(shows_on());
    EXPECT_FALSE(shows_off());
    EXPECT_TRUE(clicks());
}

struct Stored {
    const char* what;
    int sound;
    bool on;
};

class StoredSwitch : public SoundSwitchTest, public ::testing::WithParamInterface<Stored> {};

// A saved profile keeps its meaning; what it shows is heard on every arrival in the menu.
TEST_P(StoredSwitch, WhatTheSwitchShowsIsHeardEveryTimeTheMenuOpens) {
    engine_->profile().set_int(game::keys::Sound, GetParam().sound);
    desktop::SoundSwitch::new_player_default(engine_->profile());
    EXPECT_EQ(engine_->profile().get_int(game::keys::Sound), GetParam().sound) << "kept";
    for (int arrival = 0; arrival < 2; ++arrival) {
        open_menu();
        EXPECT_EQ(shows_on(), GetParam().on);
        EXPECT_EQ(heard_music() > 0, GetParam().on) << "arrival " << arrival;
        EXPECT_EQ(clicks(), GetParam().on);
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, StoredSwitch,
                         ::testing::Values(Stored{"on", 1, true}, Stored{"off", 0, false},
                                           Stored{"unknown", 2, false}),
                         [](const auto& p) { return std::string(p.param.what); });

// Switched off in the menu, then back from a level: still off.
TEST_F(SoundSwitchTest, SwitchedOffItStaysOffOnTheNextArrival) {
    desktop::SoundSwitch::new_player_default(engine_->profile());
    open_menu();
    at("/Canvas/Settings/SoundOn").get<engine::Button>()->press();
    EXPECT_EQ(heard_music(), 0);
    open_menu();
    EXPECT_TRUE(shows_off());
    EXPECT_EQ(heard_music(), 0);
}

} // namespace
} // namespace desktop_testing
