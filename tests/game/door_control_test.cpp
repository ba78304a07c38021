/*
 * Drives DoorControl through the doors, cupboards and item steps of the game. A test enters zones
 * or sets camera_raycast's static flags, presses the button, then lets time run so that the
 * delayed half of a step completes. Results are read from animators, from which objects are shown,
 * from sounds and from the statics of DoorControl and Player. One press does one thing, taken from
 * a fixed order: door zones first, then the cupboard, then the items. What has been picked up is
 * held in statics, which start() clears.
 */
#include "GameFixture.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "game/interaction/DoorControl.h"
#include "game/interaction/camera_raycast.h"
#include "game/level/Player.h"

using namespace testing_support;
using game::DoorControl;
using R = game::camera_raycast;

namespace {

// Each name is used twice, as an object under /Things and as the DoorControl field that refers to
// it, so a renamed field must be renamed here too.
const std::vector<std::string> kDoors = {
    "main_gate", "main_door", "door1",     "door2",     "door3",    "door4",
    "door5",     "door6",     "door7",     "door8",     "door9",    "top_door1",
    "top_door2", "top_door3", "top_door4", "top_door5", "top_door6"};

// A controller whose every reference points at a small object of the fixture.
struct DoorControlTest : GameFixture {
    // Objects and the controller's references are built side by side: each helper adds the object
    // and writes its path into `control` under the same name. Everything goes into one load at the
    // end, so no reference points at an object that is missing.
    void SetUp() override {
        GameFixture::SetUp();
        Json things = Json::array();
        Json control = {{"class", "DoorControl"},
                        {"b_door", "/Ui/Button"},
                        {"img_centre", "/Ui/Centre"},
                        {"itemPick", "/Sounds/itemPick"},
                        {"doorClose", "/Sounds/doorClose"},
                        {"mirroBreak", "/Sounds/mirroBreak"},
                        {"doorLockAud", "/Sounds/doorLockAud"}};
        // The animator starts disabled, so a test can tell by enabled() whether a press has set
        // the item's animation going.
        auto animated = [&](const std::string& field) {
            things.push_back(object(field, {{{"class", "Animator"}, {"enabled", false}}}));
            control[field] = "/Things/" + field;
        };
        // `active` is the state before the first press; shown() then reports each change the
        // controller makes.
        auto plain = [&](const std::string& field, bool active = true) {
            Json o = object(field);
            o["active"] = active;
            things.push_back(o);
            control[field] = "/Things/" + field;
        };
        // Door animators stay enabled, because doors move through the bools `is_door_open` and
        // `is_door_close` and not by being switched on.
        for (auto& d : kDoors) {
            things.push_back(object(d, {{{"class", "Animator"}, {"clip", "door"}}}));
            control[d] = "/Things/" + d;
        }
        for (auto f :
             {"r_almari_door",     "l_almari_door",       "mouse_trap",        "news_paper",
              "saltTrah",          "hammer_on_ground",    "anim_hand",         "M2hammer_on_ground",
              "doorLock",          "dress_anim",          "M2Chillibottle",    "M2oilbottle",
              "pin_on_sofa",       "m3l2Hammer_onGround", "m3l2lock",          "cat_in_cupBoard",
              "m3l3SparkleOnSofa", "m3l4GlovesonTable",   "m3l4SpiderOnFloar", "m3l4BookonTable"})
            animated(f);
        // These two open through `is_door_open` like the house doors, so they get the same kind of
        // animator.
        for (auto f : {"m3l2leftDoor", "m3l2rightDoor"}) {
            things.push_back(object(f, {{{"class", "Animator"}, {"clip", "door"}}}));
            control[f] = "/Things/" + std::string(f);
        }
        // The pillow is shown only once the pin is set.
        things.push_back(object("pillo_on_ground", {{{"class", "Animator"}, {"enabled", false}}}));
        // back() is the pillow only because it was pushed on the line before; nothing may be added
        // in between.
        things.back()["active"] = false;
        control["pillo_on_ground"] = "/Things/pillo_on_ground";
        for (auto f : {"l1_Star1", "simple_screen", "dress", "M2l3_particle"})
            plain(f);
        // These are the later stages of the steps, such as items in the hand or set down, so they
        // start hidden and appear when a step reaches them.
        for (auto f :
             {"mouse_trap_in_hand", "l1_Star2",          "salt_trap_in_hand", "salt_drop_in_bowl",
              "hammer_in_hand",     "break_screen",      "chili_in_hand",     "M2_mixchiliBottle",
              "oilbottle_in_hand",  "M2_dropoilbottle",  "pininhand",         "pinPlaced",
              "pinPlacedDetect",    "pilloinHand",       "pilloPlaced",       "pillowPlacedDetect",
              "cat_in_hand",        "m3l3SparkleOnHand", "m3l3SparkleOnCake", "m3l4GlovesinHand",
              "m3l4SpiderInHand",   "m3l4SpiderOnTable", "m3l4BookPlace"})
            plain(f, false);

        // The volumes are never walked through; enter() and leave() pass their colliders to the
        // controller. The tag `main_gait` is the one that leads to `is_main_gate_open`, while
        // `kitchen` stands for a volume that is no door.
        Json zones = Json::array();
        for (auto tag : {"main_gait", "main_door", "door1", "door2", "top_door1", "kitchen"})
            zones.push_back({{"name", tag},
                             {"tag", tag},
                             {"components", {{{"class", "Collider"}, {"is_trigger", true}}}}});
        Json sounds = Json::array();
        for (auto s : {"itemPick", "doorClose", "mirroBreak", "doorLockAud"})
            sounds.push_back(object(s, {{{"class", "AudioSource"}}}));

        // An aim ray far from the zones, looking along +z at a box that is no target until a
        // test tags it.
        Json eye = {{"name", "Eye"},
                    {"position", {0, 1, 50}},
                    {"components",
                     {{{"class", "camera_raycast"},
                       {"t_total_stars", "/Ui/Stars"},
                       {"t_totStarMain", "/Ui/Stars"}}}}};
        // The box is 1 deep and centred at z 51.5, so its near face is 1 away from the eye at z
        // 50.
        Json aimed = {{"name", "Aimed"},
                      {"position", {0, 1, 51.5}},
                      {"components", {{{"class", "Collider"}, {"size", {1, 1, 1}}}}}};

        load({{"objects",
               {object("Ui", {},
                       {object("Button", {{{"class", "Button"}}}),
                        object("Centre", {{{"class", "Image"}}}),
                        object("Stars", {{{"class", "Text"}}})}),
                object("Sounds", {}, sounds),
                object("Things", {}, things),
                object("Zones", {}, zones),
                eye,
                aimed,
                {{"name", "Player"}, {"tag", "Player"}, {"components", {control}}}}}});
        frames(1);
        control_ = &get<DoorControl>("/Player");
    }

    // Calls the handler directly, without physics, so a test can hold several zones at once and
    // choose the order in which they are entered.
    void enter(const std::string& zone) {
        control_->on_trigger_enter(get<engine::Collider>("/Zones/" + zone));
    }
    void leave(const std::string& zone) {
        control_->on_trigger_exit(get<engine::Collider>("/Zones/" + zone));
    }
    // Goes straight to the controller and not through the button, so it acts even while the button
    // is off. Tests use this to show that a press has nothing to do, not merely that the button is
    // disabled.
    void press() { control_->door_open_close(); }
    bool button_live() { return get<engine::Button>("/Ui/Button").interactable; }
    engine::Animator& anim(const std::string& thing) {
        return get<engine::Animator>("/Things/" + thing);
    }
    bool shown(const std::string& thing) { return at("/Things/" + thing).active(); }
    bool sound(const std::string& s) { return get<engine::AudioSource>("/Sounds/" + s).playing(); }

    // Borrowed from the loaded scene and set last in SetUp; enter(), leave() and press() need it.
    DoorControl* control_ = nullptr;
};

TEST_F(DoorControlTest, StartsWithTheButtonOffAndTheCentreWhite) {
    EXPECT_EQ(DoorControl::Instance, control_);
    EXPECT_FALSE(button_live());
    EXPECT_EQ(get<engine::Image>("/Ui/Centre").colour, glm::vec4(1, 1, 1, 1));
}

// Door 2 is entered first, yet door 1 moves: the choice follows a fixed order and not the order of
// entry. The two animator bools swap on each press, and the button stays live, so the same door
// can be closed again at once.
TEST_F(DoorControlTest, APressTogglesOnlyTheFirstOfOverlappingDoorsAndPlaysTheDoorSoundEachTime) {
    enter("door2");
    enter("door1");
    EXPECT_TRUE(control_->is_door1_enter && control_->is_door2_enter);
    EXPECT_TRUE(button_live());
    EXPECT_EQ(get<engine::Image>("/Ui/Centre").colour, glm::vec4(1, 0, 0, 1));
    EXPECT_TRUE(logged("Door 1 enter"));

    press();
    EXPECT_TRUE(control_->is_door1_open);
    EXPECT_FALSE(control_->is_door2_open);
    EXPECT_TRUE(anim("door1").get_bool("is_door_open"));
    EXPECT_FALSE(anim("door1").get_bool("is_door_close"));
    EXPECT_TRUE(sound("doorClose"));
    EXPECT_TRUE(logged("Door 1 open"));
    EXPECT_TRUE(button_live());

    // Stopped by hand, so that playing() after the second press can only come from that press.
    get<engine::AudioSource>("/Sounds/doorClose").stop();
    press();
    EXPECT_FALSE(control_->is_door1_open);
    EXPECT_FALSE(anim("door1").get_bool("is_door_open"));
    EXPECT_TRUE(anim("door1").get_bool("is_door_close"));
    EXPECT_TRUE(sound("doorClose"));
}

// `first` is the zone that must win, and `toggled` is the member that its press should set.
struct ZoneOrder {
    const char* first;
    const char* second;
    bool DoorControl::*toggled;
};

class DoorOrder : public DoorControlTest, public ::testing::WithParamInterface<ZoneOrder> {};

// The expected winner is entered last, so neither entry order nor the first zone entered can
// explain the result.
TEST_P(DoorOrder, TheGateBeforeTheDoorAndInnerDoorsBeforeUpperOnes) {
    enter(GetParam().second);
    enter(GetParam().first);
    press();
    EXPECT_TRUE(control_->*GetParam().toggled);
    // The bools are added as numbers; a sum of 1 means that exactly one of these four doors
    // opened.
    EXPECT_EQ(control_->is_main_gate_open + control_->is_main_door_open + control_->is_door2_open +
                  control_->is_top_door1_open,
              1);
}

// The three neighbouring pairs together give the order main gate, main door, door 2, upper door 1.
INSTANTIATE_TEST_SUITE_P(
    Zones, DoorOrder,
    ::testing::Values(ZoneOrder{"main_gait", "main_door", &DoorControl::is_main_gate_open},
                      ZoneOrder{"main_door", "door2", &DoorControl::is_main_door_open},
                      ZoneOrder{"door2", "top_door1", &DoorControl::is_door2_open}));

// The kitchen was never entered, yet leaving it drops both doors. Leaving one of two overlapping
// volumes therefore also forgets the other until it is entered again.
TEST_F(DoorControlTest, LeavingAnyVolumeClearsEveryZoneAndSwitchesTheButtonOff) {
    enter("door1");
    enter("door2");
    leave("kitchen");
    EXPECT_FALSE(control_->is_door1_enter || control_->is_door2_enter);
    EXPECT_FALSE(button_live());
    // With both zones forgotten a press finds no door, even though no exit from door1 or door2 was
    // reported.
    press();
    EXPECT_FALSE(control_->is_door1_open || control_->is_door2_open);
}

TEST_F(DoorControlTest, AZoneThatIsNoDoorChangesNothing) {
    enter("kitchen");
    EXPECT_FALSE(button_live());
}

// Both aim flags are set along with the door zone, so all three could answer; the door takes the
// press and the others are left alone.
TEST_F(DoorControlTest, APressInADoorZoneNeverReachesTheCupboardOrTheItems) {
    R::is_leftAlmaridoor = true;
    R::is_mousetrap_detect = true;
    enter("door1");
    press();
    EXPECT_TRUE(control_->is_door1_open);
    EXPECT_FALSE(control_->is_l_almaridoor_open);
    EXPECT_FALSE(anim("mouse_trap").enabled());
}

TEST_F(DoorControlTest, TheCupboardDoorsOpenThroughTheAimRay) {
    R::is_righAlmaridoor = true;
    press();
    EXPECT_TRUE(control_->is_r_almaridoor_open);
    EXPECT_TRUE(logged("Almari open right"));
    // The right flag is still set here. If the right door were handled first, this press would
    // close it again; it stays open, so the left door took the press and ended it.
    R::is_leftAlmaridoor = true;
    press();
    EXPECT_TRUE(control_->is_l_almaridoor_open); // left comes first
    EXPECT_TRUE(control_->is_r_almaridoor_open);
}

// In this mode and level the main door's zone is ignored until the hammer is held. The first press
// then breaks the lock and does not open the door; only a later press, with the lock gone, opens
// it.
TEST_F(DoorControlTest, TheLockedMainDoorOfMode2Level1WaitsForTheHammerThenTakesAStrike) {
    engine_->profile().set_int("SelectMode", 2);
    engine_->profile().set_int("SelectLevel", 1);
    enter("main_door");
    EXPECT_FALSE(control_->is_main_door_enter);
    EXPECT_FALSE(button_live());

    DoorControl::is_M2hammer_pick = true;
    enter("main_door");
    EXPECT_TRUE(button_live());
    press();
    // The broken lock is recorded at the press itself, while the lock's own animation waits for
    // the strike to end.
    EXPECT_TRUE(DoorControl::is_lockBreak);
    EXPECT_TRUE(anim("anim_hand").get_bool("is_attack"));
    EXPECT_FALSE(button_live());
    EXPECT_FALSE(sound("doorClose"));
    EXPECT_FALSE(control_->is_main_door_open);

    // Half a second ends the strike: the hand stops, the lock's animation starts and the hammer is
    // gone from the hand.
    seconds(0.5);
    EXPECT_FALSE(anim("anim_hand").get_bool("is_attack"));
    EXPECT_TRUE(anim("doorLock").enabled());
    EXPECT_FALSE(shown("hammer_in_hand"));
    leave("main_door"); // the lock still clears the button later
    seconds(1.0);
    EXPECT_TRUE(button_live());
    EXPECT_FALSE(shown("doorLock"));

    // Leaving cleared the zone, so the door has to be entered again before a press can open it.
    enter("main_door");
    press();
    EXPECT_TRUE(control_->is_main_door_open);
    EXPECT_TRUE(sound("doorClose"));
}

TEST_F(DoorControlTest, TheMouseTrapIsPickedThenPlacedOnTheNewspaper) {
    engine_->profile().set_int("Level1Skp", 1);
    R::is_newspaper_detect = true;
    press(); // the table before the trap: nothing
    EXPECT_FALSE(anim("news_paper").enabled());

    // The newspaper flag is still set as well, so this press also shows that picking the trap
    // comes before placing it.
    R::is_mousetrap_detect = true;
    press();
    EXPECT_TRUE(anim("mouse_trap").enabled());
    seconds(1.0);
    EXPECT_FALSE(shown("mouse_trap"));
    EXPECT_TRUE(DoorControl::is_mouse_trap_pick);
    // The pick clears its own flag when it completes. Without that, the next press would pick the
    // trap again and never get to the newspaper.
    EXPECT_FALSE(R::is_mousetrap_detect);
    EXPECT_TRUE(shown("mouse_trap_in_hand"));
    EXPECT_FALSE(shown("l1_Star1"));
    EXPECT_TRUE(shown("l1_Star2"));
    EXPECT_TRUE(sound("itemPick"));

    press();
    EXPECT_FALSE(shown("mouse_trap_in_hand"));
    EXPECT_TRUE(anim("news_paper").enabled());
    // The trap leaves the hand at the press, but Player learns of it only when the delayed part
    // has run a second later.
    EXPECT_FALSE(game::Player::is_ratTrap_placed);
    seconds(1.0);
    EXPECT_TRUE(game::Player::is_ratTrap_placed);
    EXPECT_FALSE(R::is_newspaper_detect);
    EXPECT_FALSE(shown("l1_Star2"));
}

// The aim flag is cleared on completion and not on the press, so a second press ten frames later
// still finds it set and schedules another completion. Whatever a completion does must therefore
// bear being done twice.
TEST_F(DoorControlTest, PressingTwiceDuringAPickRunsItsCompletionTwice) {
    R::is_mousetrap_detect = true;
    press();
    frames(10);
    press();
    seconds(1.0);
    // The first completion cleared the flag, but both calls were already on their way.
    EXPECT_EQ(engine_->scheduler().pending_calls(), 0u);
    EXPECT_TRUE(DoorControl::is_mouse_trap_pick);
}

// The bowl flag stays set throughout, so only the salt in hand decides whether a press pours.
// Pouring hides the shaker but does not use up the pick, which is why the last press pours again.
TEST_F(DoorControlTest, TheSaltPoursAgainWhenPressedAgainAtTheBowl) {
    R::is_bowl_detect = true;
    press();
    EXPECT_FALSE(shown("salt_drop_in_bowl")); // no salt in hand yet
    // With both flags set the shaker is taken first; the bowl gets its turn on the next press.
    R::is_saltShaker_detect = true;
    press();
    seconds(1.0);
    EXPECT_TRUE(shown("salt_trap_in_hand"));
    EXPECT_TRUE(DoorControl::is_salt_trash_pick);

    press();
    EXPECT_TRUE(shown("salt_drop_in_bowl"));
    EXPECT_FALSE(shown("salt_trap_in_hand"));
    seconds(3.0);
    EXPECT_FALSE(shown("salt_drop_in_bowl"));
    EXPECT_TRUE(game::Player::is_saltMixed);

    press();
    EXPECT_TRUE(shown("salt_drop_in_bowl"));
    seconds(3.0);
    EXPECT_FALSE(shown("salt_drop_in_bowl"));
}

// Breaking needs the hammer in hand, not just in sight. The screens are swapped at once on the
// press, while `is_tvBreak`, the end of the strike and the loss of the hammer follow half a second
// later.
TEST_F(DoorControlTest, TheTelevisionBreaksOnceWithTheHammer) {
    R::is_tele_detect = true;
    press();
    EXPECT_TRUE(shown("simple_screen")); // no hammer yet
    R::is_hammer_detect = true;
    press();
    EXPECT_TRUE(logged("Hammer Pick"));
    seconds(1.0);
    EXPECT_TRUE(shown("hammer_in_hand"));
    EXPECT_FALSE(shown("hammer_on_ground"));

    // Dropped by hand so that the next press goes on to the television and not to the hammer.
    R::is_hammer_detect = false;
    press();
    EXPECT_TRUE(logged("Tele Detect"));
    EXPECT_FALSE(shown("simple_screen"));
    EXPECT_TRUE(shown("break_screen"));
    EXPECT_TRUE(anim("anim_hand").get_bool("is_attack"));
    seconds(0.5);
    EXPECT_TRUE(game::Player::is_tvBreak);
    EXPECT_FALSE(anim("anim_hand").get_bool("is_attack"));
    EXPECT_FALSE(shown("hammer_in_hand"));
    EXPECT_TRUE(sound("mirroBreak"));

    // The television is still in sight, so the count of one shows that a broken screen is not
    // struck again.
    press();
    EXPECT_EQ(times_logged("Tele Detect"), 1);
}

// The picks are statics and outlive a controller. If start() did not clear them, a replayed level
// would begin with the trap or hammer already taken.
TEST_F(DoorControlTest, ARestartedControllerHasNothingInHand) {
    DoorControl::is_mouse_trap_pick = DoorControl::is_lockBreak = DoorControl::is_M2hammer_pick =
        true;
    control_->is_break = true;
    control_->start();
    EXPECT_FALSE(DoorControl::is_mouse_trap_pick || DoorControl::is_lockBreak ||
                 DoorControl::is_M2hammer_pick || control_->is_break);
}

// Mode 3: several presses switch the button off; the aim ray brings it back while the target
// stays in sight.

TEST_F(DoorControlTest, ThePinIsSetOnTheSofaAndThePillowLaidOverIt) {
    // The aim flags in this test are set by hand, one stage at a time, as the scene has no pin or
    // pillow with a collider to aim at.
    R::is_M3Pin_detect = true;
    press();
    EXPECT_TRUE(anim("pin_on_sofa").enabled());
    seconds(1.0);
    EXPECT_FALSE(shown("pin_on_sofa"));
    EXPECT_TRUE(shown("pininhand"));
    // The spot for the pin appears only once the pin is in the hand, and it is hidden again as
    // soon as the pin is set.
    EXPECT_TRUE(shown("pinPlacedDetect"));
    EXPECT_FALSE(R::is_M3Pin_detect);
    EXPECT_TRUE(sound("itemPick"));

    R::is_M3Pinplaced_detect = true;
    press();
    EXPECT_FALSE(shown("pininhand"));
    EXPECT_TRUE(shown("pinPlaced"));
    EXPECT_FALSE(shown("pinPlacedDetect"));
    // The pillow waits for the delayed half of setting the pin, so it cannot be taken while that
    // is still under way.
    EXPECT_FALSE(shown("pillo_on_ground"));
    seconds(1.0);
    EXPECT_FALSE(R::is_M3Pinplaced_detect);
    EXPECT_TRUE(shown("pillo_on_ground"));
    EXPECT_FALSE(shown("pinPlacedDetect"));

    R::is_M3Pillow_detect = true;
    press();
    EXPECT_TRUE(anim("pillo_on_ground").enabled());
    seconds(1.0);
    EXPECT_FALSE(shown("pillo_on_ground"));
    EXPECT_TRUE(shown("pilloinHand"));
    EXPECT_TRUE(shown("pillowPlacedDetect"));
    EXPECT_FALSE(R::is_M3Pillow_detect);

    R::is_M3PillowPlaced_detect = true;
    press();
    EXPECT_FALSE(shown("pilloinHand"));
    EXPECT_TRUE(shown("pilloPlaced"));
    EXPECT_FALSE(shown("pillowPlacedDetect"));
    // As with the trap, the object is shown in place at once but Player's flag waits for the
    // completion a second later.
    EXPECT_FALSE(game::Player::is_pilloPlaced);
    seconds(1.0);
    EXPECT_TRUE(game::Player::is_pilloPlaced);
}

TEST_F(DoorControlTest, TheCupboardLockTakesTheHammerThenTheDoorsOpenOnceOnTheCat) {
    R::is_M3l2LockDetect = true;
    press(); // an empty hand cannot strike
    EXPECT_FALSE(anim("anim_hand").get_bool("is_attack"));
    // The wait gives a wrongly scheduled strike time to show itself; without it the check on the
    // lock would pass too early.
    seconds(1.0);
    EXPECT_FALSE(anim("m3l2lock").enabled());

    R::is_M3l2LockDetect = false;
    R::is_M3hammerDetect = true;
    press();
    EXPECT_TRUE(anim("m3l2Hammer_onGround").enabled());
    seconds(1.0);
    EXPECT_FALSE(shown("m3l2Hammer_onGround"));
    EXPECT_TRUE(shown("hammer_in_hand"));
    EXPECT_TRUE(DoorControl::is_M3l2hammer_pick);
    EXPECT_FALSE(R::is_M3hammerDetect);

    R::is_M3l2LockDetect = true;
    // Setting the flag by hand does not light the button, so it is switched on here. Otherwise the
    // check that the press turned it off would prove nothing.
    control_->show_btn_img(true);
    press();
    EXPECT_TRUE(anim("anim_hand").get_bool("is_attack"));
    EXPECT_FALSE(button_live());
    seconds(0.5);
    EXPECT_FALSE(anim("anim_hand").get_bool("is_attack"));
    EXPECT_TRUE(anim("m3l2lock").enabled());
    EXPECT_FALSE(shown("hammer_in_hand"));
    EXPECT_FALSE(R::is_M3l2LockDetect);
    // The lock is still shown while its animation runs. It disappears and both doors open one
    // second later, 1.5 seconds after the press.
    EXPECT_TRUE(shown("m3l2lock"));
    EXPECT_FALSE(anim("m3l2leftDoor").get_bool("is_door_open"));
    seconds(1.0);
    EXPECT_FALSE(shown("m3l2lock"));
    EXPECT_TRUE(anim("m3l2leftDoor").get_bool("is_door_open"));
    EXPECT_TRUE(anim("m3l2rightDoor").get_bool("is_door_open"));

    R::is_M3l2CatDetect = true;
    press();
    EXPECT_TRUE(anim("cat_in_cupBoard").enabled());
    seconds(1.0);
    EXPECT_FALSE(shown("cat_in_cupBoard"));
    EXPECT_TRUE(shown("cat_in_hand"));
    EXPECT_TRUE(game::Player::is_catPicked);
    // Nothing closes the cupboard again, not even the house's cupboard doors.
    R::is_righAlmaridoor = true;
    press();
    press();
    EXPECT_TRUE(anim("m3l2leftDoor").get_bool("is_door_open"));
    EXPECT_TRUE(anim("m3l2rightDoor").get_bool("is_door_open"));
}

TEST_F(DoorControlTest, TheSparklerGoesOnTheCakeOnlyOnceItIsInTheHand) {
    R::is_M3cakeDetect = true;
    press();
    EXPECT_FALSE(shown("m3l3SparkleOnCake"));
    // No pending call means the press was ignored outright and did not leave a completion for
    // later.
    EXPECT_EQ(engine_->scheduler().pending_calls(), 0u);

    R::is_M3sparkDetect = true;
    control_->show_btn_img(true);
    press();
    EXPECT_TRUE(anim("m3l3SparkleOnSofa").enabled());
    EXPECT_FALSE(button_live());
    seconds(0.5);
    EXPECT_TRUE(shown("m3l3SparkleOnHand"));
    EXPECT_FALSE(shown("m3l3SparkleOnSofa"));
    EXPECT_FALSE(R::is_M3sparkDetect);
    EXPECT_TRUE(DoorControl::is_M3l3sparkle_pick);

    control_->show_btn_img(true);
    // The cake flag has been set since the start, so this press works only because the sparkler's
    // pick is now recorded and its own flag cleared.
    press();
    EXPECT_FALSE(shown("m3l3SparkleOnHand"));
    EXPECT_TRUE(shown("m3l3SparkleOnCake"));
    EXPECT_FALSE(button_live());
    // The sparkler is already on the cake here, but the level's flag is set only by the completion
    // half a second later.
    EXPECT_FALSE(game::Player::is_SparklePlaced);
    seconds(0.5);
    EXPECT_TRUE(game::Player::is_SparklePlaced);
}

TEST_F(DoorControlTest, TheSpiderNeedsTheGlovesTheTableTheSpiderAndTheBookTheSpiderSet) {
    // All three targets count as in sight from the start, so from here on only the recorded picks
    // decide which step a press may take.
    R::is_M3bookDetect = R::is_M3bookPlaceDetect = R::is_M3spiderDetect = true;
    press(); // nothing of it before the gloves
    EXPECT_EQ(engine_->scheduler().pending_calls(), 0u);

    R::is_M3glovesDetect = true;
    press();
    EXPECT_TRUE(anim("m3l4GlovesonTable").enabled());
    EXPECT_FALSE(button_live());
    seconds(1.0);
    // Each step clears its own flag on completion, which lets the next press move on: gloves,
    // spider, table, book.
    EXPECT_FALSE(R::is_M3glovesDetect);
    EXPECT_TRUE(shown("m3l4GlovesinHand"));
    EXPECT_FALSE(shown("m3l4GlovesonTable"));
    EXPECT_TRUE(DoorControl::is_m3l4Gloves_pick);

    press(); // the spider comes first in the chain, and only it can be taken now
    EXPECT_TRUE(anim("m3l4SpiderOnFloar").enabled());
    EXPECT_FALSE(shown("m3l4SpiderOnTable"));
    seconds(1.0);
    EXPECT_FALSE(R::is_M3spiderDetect);
    EXPECT_TRUE(shown("m3l4SpiderInHand"));
    EXPECT_FALSE(shown("m3l4SpiderOnFloar"));
    EXPECT_TRUE(shown("m3l4BookPlace"));
    EXPECT_TRUE(DoorControl::is_m3l4Spider_pick);
    EXPECT_FALSE(anim("m3l4BookonTable").enabled());

    // The place flag and the book flag are both set; the spider goes down first, because the book
    // needs `is_m3l4Spider_place`, which this step's completion sets.
    press();
    EXPECT_TRUE(shown("m3l4SpiderOnTable"));
    EXPECT_FALSE(shown("m3l4SpiderInHand"));
    EXPECT_FALSE(shown("m3l4BookPlace"));
    EXPECT_FALSE(anim("m3l4BookonTable").enabled()); // the spider is not set yet
    seconds(1.0);
    EXPECT_FALSE(R::is_M3bookPlaceDetect);
    EXPECT_TRUE(DoorControl::is_m3l4Spider_place);

    press();
    EXPECT_TRUE(anim("m3l4BookonTable").enabled());
    EXPECT_FALSE(game::Player::is_bookPlaced);
    seconds(1.0);
    EXPECT_TRUE(game::Player::is_bookPlaced);
    EXPECT_TRUE(shown("m3l4GlovesinHand")); // worn to the end
}

TEST_F(DoorControlTest, AStepThatSwitchesTheButtonOffGetsItBackWhileAimedAtAndRunsAgain) {
    // The tag makes the box a target, so this time the ray itself sets the flag and lights the
    // button, with nothing set by hand.
    at("/Aimed").set_tag("m3l4gloves");
    frames(1);
    EXPECT_TRUE(R::is_M3glovesDetect);
    EXPECT_TRUE(button_live());
    press();
    EXPECT_FALSE(button_live());
    frames(1);
    EXPECT_TRUE(button_live());
    press();
    // The gloves flag is still set until the first completion runs, so the second press schedules
    // a call of its own. Switching the button off does not prevent a repeat while the ray keeps
    // lighting it.
    EXPECT_EQ(engine_->scheduler().pending_calls(), 2u);
    seconds(1.0);
    EXPECT_EQ(engine_->scheduler().pending_calls(), 0u);
    EXPECT_TRUE(DoorControl::is_m3l4Gloves_pick);
}

// `is_m3l4Spider_place` is cleared along with the four picks; left set, it would let the book be
// taken before the spider is down.
TEST_F(DoorControlTest, ARestartedControllerHasNothingOfMode3InHand) {
    DoorControl::is_M3l2hammer_pick = DoorControl::is_M3l3sparkle_pick =
        DoorControl::is_m3l4Gloves_pick = DoorControl::is_m3l4Spider_pick =
            DoorControl::is_m3l4Spider_place = true;
    control_->start();
    EXPECT_FALSE(DoorControl::is_M3l2hammer_pick || DoorControl::is_M3l3sparkle_pick ||
                 DoorControl::is_m3l4Gloves_pick || DoorControl::is_m3l4Spider_pick ||
                 DoorControl::is_m3l4Spider_place);
}

} // namespace
