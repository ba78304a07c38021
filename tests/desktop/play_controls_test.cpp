/*
 * Drives the desktop controls against a small scene and checks which button calls come out and how
 * the player's motor moves. A test changes the scene or the canvas, sends input through
 * PlayControls::apply, then reads Switchboard::calls or the motor. The calls pile up in order
 * within a test, so an unchanged list after a press proves that the press did nothing. The scene's
 * panel is raised and lowered by the tests themselves, through set_paused.
 */
#include "DesktopFixture.h"
#include "app/desktop/input/PlayControls.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/ui/Ui.h"

#include <gmock/gmock.h>

namespace desktop_testing {
namespace {

using desktop::ControlPress;
using desktop::FrameInput;
using Kind = ControlPress::Kind;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Rects are x, y, width, height on a 1280 by 720 canvas. Action starts greyed and PausePanel
// starts hidden; the panel covers the whole canvas, so the click tests depend on these numbers.
const char* kScene = R"({"objects": [
  {"name": "Board", "components": [{"class": "Switchboard"}]},
  {"name": "Player", "tag": "Player", "components": [{"class": "CharacterMotor"}],
   "children": [{"name": "Eye", "position": [0, 1.6, 0], "components": [{"class": "Camera"}]}]},
  {"name": "HUD", "children": [
    {"name": "Action", "components": [{"class": "Button", "rect": [1000, 500, 200, 200],
      "interactable": false, "onClick": [{"target": "/Board", "call": "Switchboard.act"}]}]},
    {"name": "Pause", "components": [{"class": "Button", "rect": [1180, 20, 80, 80],
      "onClick": [{"target": "/Board", "call": "Switchboard.pause"}]}]},
    {"name": "Other", "components": [{"class": "Button", "rect": [100, 100, 200, 100],
      "onClick": [{"target": "/Board", "call": "Switchboard.other"}]}]}]},
  {"name": "PausePanel", "active": false,
   "components": [{"class": "Panel", "rect": [0, 0, 1280, 720]}],
   "children": [{"name": "Resume", "components": [{"class": "Button", "rect": [490, 280, 300, 80],
      "onClick": [{"target": "/Board", "call": "Switchboard.resume"}]}]}]}
]})";

struct PlayControlsTest : DesktopFixture {
    desktop::PlayControls controls;
    desktop::CanvasLayout canvas = desktop::CanvasLayout::fit({1280, 720});

    // The class and method pairs repeat the onClick calls in kScene. They tie a key to its button,
    // so a call renamed in one place must be renamed in the other.
    void SetUp() override {
        DesktopFixture::SetUp();
        controls.action = {"Switchboard", "act"};
        controls.pause = {"Switchboard", "pause"};
        controls.resume = {"Switchboard", "resume"};
        load(kScene);
    }
    // One frame holding a single press, with no movement or look set. Inside this body the
    // parameter hides the at() lookup that motor() uses.
    void press(Kind kind, glm::vec2 at = {0, 0}) {
        FrameInput in;
        in.presses.push_back({kind, at});
        controls.apply(*engine_, in, canvas);
    }
    // Dereferences the lookup unchecked, so the loaded scene must have a Player with a
    // CharacterMotor.
    engine::CharacterMotor& motor() { return *at("/Player").get<engine::CharacterMotor>(); }
    void set_paused(bool on) { at("/PausePanel").set_active(on); }
};

TEST_F(PlayControlsTest, TheActionPressesTheActionButtonOnlyWhenItIsLive) {
    press(Kind::Action);
    EXPECT_THAT(Switchboard::calls, IsEmpty()) << "a greyed button does nothing";
    at("/HUD/Action").get<engine::Button>()->interactable = true;
    press(Kind::Action);
    EXPECT_THAT(Switchboard::calls, ElementsAre("act"));
    at("/HUD/Action").set_active(false);
    press(Kind::Action);
    EXPECT_THAT(Switchboard::calls, ElementsAre("act")) << "nor does a hidden one";
}

TEST_F(PlayControlsTest, TheHintKeyOpensTheHintShopOnlyWhileWalking) {
    // SetUp leaves the hint unbound; here it borrows the call of the Other button.
    controls.hint = {"Switchboard", "other"};
    press(Kind::Hint);
    EXPECT_THAT(Switchboard::calls, ElementsAre("other"));
    set_paused(true);
    press(Kind::Hint);
    EXPECT_THAT(Switchboard::calls, ElementsAre("other"));
}

TEST_F(PlayControlsTest, NoActionWhileAPanelIsUp) {
    at("/HUD/Action").get<engine::Button>()->interactable = true;
    set_paused(true);
    press(Kind::Action);
    EXPECT_THAT(Switchboard::calls, IsEmpty());
}

TEST_F(PlayControlsTest, EscapePausesAndResumes) {
    press(Kind::Pause);
    EXPECT_THAT(Switchboard::calls, ElementsAre("pause"));
    // Raised by hand, so that the same key now meets an open panel and must give resume instead of
    // pause.
    set_paused(true);
    press(Kind::Pause);
    EXPECT_THAT(Switchboard::calls, ElementsAre("pause", "resume"));
}

TEST_F(PlayControlsTest, LosingFocusPausesButNeverResumes) {
    press(Kind::FocusLost);
    EXPECT_THAT(Switchboard::calls, ElementsAre("pause"));
    set_paused(true); // the pause button is still there under the panel
    press(Kind::FocusLost);
    EXPECT_THAT(Switchboard::calls, ElementsAre("pause"));
}

TEST_F(PlayControlsTest, ClicksPressTheButtonUnderThemInAnyWindowSize) {
    // Twice the canvas in both directions, so window points are halved: (20, 20) becomes (10, 10),
    // outside the three HUD buttons.
    canvas = desktop::CanvasLayout::fit({2560, 1440});
    press(Kind::Click, {400, 300}); // canvas (200, 150): Other
    press(Kind::Click, {20, 20});   // nothing there
    EXPECT_THAT(Switchboard::calls, ElementsAre("other"));

    canvas = desktop::CanvasLayout::fit({1280, 1000}); // bars above and below
    // The canvas keeps its 720 points of height, leaving (1000 - 720) / 2 = 140 above it. Window y
    // 290 is therefore canvas y 150, inside Other.
    press(Kind::Click, {200, 140 + 150});
    EXPECT_THAT(Switchboard::calls, ElementsAre("other", "other"));
}

TEST_F(PlayControlsTest, APanelOnTopSwallowsClicksOnWhatIsUnder) {
    set_paused(true);
    press(Kind::Click, {200, 150}); // Other, under the panel
    press(Kind::Click, {1200, 40}); // Pause, under the panel
    press(Kind::Click, {640, 320}); // Resume, on it
    EXPECT_THAT(Switchboard::calls, ElementsAre("resume"));
}

TEST_F(PlayControlsTest, GreyedButtonsIgnoreClicks) {
    // Inside Action, which spans 1000 to 1200 across and 500 to 700 down and is still greyed.
    press(Kind::Click, {1100, 600});
    EXPECT_THAT(Switchboard::calls, IsEmpty());
}

TEST_F(PlayControlsTest, WalkingAndLookingMoveThePlayer) {
    // A yaw other than zero shows that look is added to the view: 10 + 15 = 25.
    motor().set_view(10, 0);
    FrameInput in;
    in.move = {0.5f, 1};
    in.look = {15, -5};
    controls.apply(*engine_, in, canvas);
    EXPECT_EQ(motor().move, glm::vec2(0.5f, 1));
    EXPECT_FLOAT_EQ(motor().yaw(), 25);
    EXPECT_FLOAT_EQ(motor().pitch(), -5);

    // From -5 this would reach 195; the pitch stops at 89.
    in.look = {0, 200};
    controls.apply(*engine_, in, canvas);
    EXPECT_FLOAT_EQ(motor().pitch(), 89) << "no looking over backwards";
}

TEST_F(PlayControlsTest, APanelStopsThePlayer) {
    set_paused(true);
    FrameInput in;
    in.move = {0, 1};
    in.look = {30, 0};
    controls.apply(*engine_, in, canvas);
    EXPECT_EQ(motor().move, glm::vec2(0, 0));
    EXPECT_FLOAT_EQ(motor().yaw(), 0);
    EXPECT_FALSE(desktop::PlayControls::playing(*engine_));
    set_paused(false);
    EXPECT_TRUE(desktop::PlayControls::playing(*engine_));
    // The panel is down again here, so the missing player alone makes playing() false.
    at("/Player").set_active(false);
    EXPECT_FALSE(desktop::PlayControls::playing(*engine_)) << "a cut scene has no player";
}

} // namespace
} // namespace desktop_testing
