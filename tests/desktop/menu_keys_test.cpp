// The keyboard on the panels: the default control, the focus moving over the controls a
// player can see, Esc going back a panel, and the main menu driven by keys alone.
#include "DesktopFixture.h"
#include "app/desktop/input/PlayControls.h"
#include "app/session/Session.h"
#include "engine/ui/Ui.h"
#include "game/GameClasses.h"

#include <gmock/gmock.h>

namespace desktop_testing {
namespace {

using desktop::FrameInput;
using desktop::MenuKey;
using ::testing::ElementsAre;

// A menu whose default (Play) is not its first control, a control greyed, and a pop-up over
// it whose Close goes back.
const char* kMenu = R"({"objects": [
  {"name": "Board", "components": [{"class": "Switchboard"}]},
  {"name": "Menu", "components": [{"class": "Panel", "rect": [0, 0, 1280, 720]}], "children": [
    {"name": "Settings", "components": [{"class": "Button", "rect": [100, 100, 200, 80],
      "label": "Settings", "onClick": [{"target": "/Board", "call": "Switchboard.other"}]}]},
    {"name": "Greyed", "components": [{"class": "Button", "rect": [100, 200, 200, 80],
      "interactable": false, "onClick": [{"target": "/Board", "call": "Switchboard.pause"}]}]},
    {"name": "Play", "components": [{"class": "Button", "rect": [100, 300, 200, 80],
      "label": "Play", "onClick": [{"target": "/Board", "call": "Switchboard.act"}]}]}]},
  {"name": "PopUp", "active": false, "components": [{"class": "Panel", "rect": [50, 50, 400, 400]}],
   "children": [
    {"name": "Close", "components": [{"class": "Button", "rect": [100, 350, 200, 60],
      "label": "Close", "onClick": [{"target": "/Board", "call": "Switchboard.resume"}]}]}]}
]})";

struct MenuKeysTest : DesktopFixture {
    desktop::PlayControls controls;
    desktop::CanvasLayout canvas = desktop::CanvasLayout::fit({1280, 720});

    void keys(std::vector<MenuKey> k) {
        FrameInput in;
        in.menu = std::move(k);
        controls.apply(*engine_, in, canvas);
    }
    std::string focused() {
        const engine::Button* b = controls.menu().focused(engine_->scene());
        return b ? b->object().name() : "none";
    }
};

TEST_F(MenuKeysTest, TheFocusStartsOnThePanelsDefaultAndMovesOverTheLiveControls) {
    load(kMenu);
    EXPECT_EQ(focused(), "Play");
    keys({MenuKey::Confirm});
    EXPECT_THAT(Switchboard::calls, ElementsAre("act"));
    // the greyed control is passed over, and the focus goes round
    keys({MenuKey::Next});
    EXPECT_EQ(focused(), "Settings");
    keys({MenuKey::Previous});
    EXPECT_EQ(focused(), "Play");
    keys({MenuKey::Previous, MenuKey::Confirm});
    EXPECT_THAT(Switchboard::calls, ElementsAre("act", "other"));

    // a pop-up covers the menu: its controls alone, and Esc presses its Close
    at("/PopUp").set_active(true);
    EXPECT_EQ(focused(), "Close");
    keys({MenuKey::Next});
    EXPECT_EQ(focused(), "Close");
    keys({MenuKey::Back});
    EXPECT_THAT(Switchboard::calls, ElementsAre("act", "other", "resume"));
    // with it gone the focus is on the menu's default again
    at("/PopUp").set_active(false);
    EXPECT_EQ(focused(), "Play");
}

// The main menu scene by keys alone: Enter on Play, Esc back from a mode's levels (to the
// menu) and from the mode selection, Esc on the menu opens the exit confirmation, Esc again
// closes it; it opens on No, so Enter answers No, and only Yes moved to quits.
TEST_F(MenuKeysTest, TheMainMenuByKeysAlone) {
    use_game_scenes();
    engine_->load_scene_now("main_menu");
    frames(6 * 60 + 10);   // the menu shows after its 6 s of loading
    keys({MenuKey::Back}); // the daily reward panel that opens with the menu
    EXPECT_EQ(focused(), "Play");
    keys({MenuKey::Confirm});
    EXPECT_TRUE(at("/Canvas/ModeSelection").active());
    EXPECT_EQ(focused(), "Mode1");
    // A mode's levels are a panel inside the level selection, whose Back is outside it.
    keys({MenuKey::Confirm});
    ASSERT_TRUE(at("/Canvas/LevelSelection/Mode1").active());
    keys({MenuKey::Back}); // its Back goes to the menu itself
    EXPECT_FALSE(at("/Canvas/LevelSelection").active());
    EXPECT_TRUE(at("/Canvas/MainMenu").active());
    keys({MenuKey::Confirm});
    ASSERT_TRUE(at("/Canvas/ModeSelection").active());
    keys({MenuKey::Back});
    EXPECT_TRUE(at("/Canvas/MainMenu").active());
    EXPECT_FALSE(at("/Canvas/ModeSelection").active());
    keys({MenuKey::Back});
    EXPECT_TRUE(at("/Canvas/ExitConfirm").active());
    keys({MenuKey::Back});
    EXPECT_FALSE(at("/Canvas/ExitConfirm").active());
    EXPECT_FALSE(engine_->quit_requested());
    keys({MenuKey::Back});
    EXPECT_EQ(focused(), "No");
    keys({MenuKey::Confirm});
    EXPECT_FALSE(at("/Canvas/ExitConfirm").active());
    EXPECT_FALSE(engine_->quit_requested()) << "Esc, Esc, Enter must not quit";
    keys({MenuKey::Back, MenuKey::Left});
    EXPECT_EQ(focused(), "Yes");
    keys({MenuKey::Confirm});
    EXPECT_TRUE(engine_->quit_requested());
}

// The arrows move over the menu's two columns by where the controls stand, not by the list.
TEST_F(MenuKeysTest, TheArrowsMoveByDirection) {
    use_game_scenes();
    engine_->load_scene_now("main_menu");
    frames(6 * 60 + 10);
    keys({MenuKey::Back});
    ASSERT_EQ(focused(), "Play");
    struct Step {
        MenuKey key;
        const char* lands;
    };
    const Step steps[] = {{MenuKey::Down, "Settings"},  {MenuKey::Right, "DailyReward"},
                          {MenuKey::Down, "RateUs"},    {MenuKey::Left, "FreeCoins"},
                          {MenuKey::Down, "MoreGames"}, {MenuKey::Up, "FreeCoins"},
                          {MenuKey::Up, "Settings"},    {MenuKey::Up, "Play"}};
    for (const Step& s : steps) {
        keys({s.key});
        EXPECT_EQ(focused(), s.lands);
    }
    // Tab keeps the list's order: from Play the next in the scene.
    keys({MenuKey::Next});
    EXPECT_EQ(focused(), "Settings");
}

} // namespace
} // namespace desktop_testing
