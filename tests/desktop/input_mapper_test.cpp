/*
 * Feeds hand-made SDL events to an InputMapper and checks what take() then reports as movement,
 * look, presses and quit. Held keys and a held joystick finger go on giving movement from one
 * take() to the next, while a press or a quit is handed over once. Whether the pointer is captured
 * decides if the mouse looks and acts or just clicks, and the window size turns finger positions
 * into pixels, so tests set these before sending the events that depend on them.
 */
#include "SdlEvents.h"
#include "app/desktop/input/InputMapper.h"

#include <gtest/gtest.h>

namespace {

using desktop::ControlPress;
using desktop::InputMapper;
using Kind = ControlPress::Kind;

// SDL_Event is a union, so the type must match the member filled in here; zeroing it first leaves
// the remaining fields at 0.
SDL_Event key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}
SDL_Event down(SDL_Keycode sym) {
    return key(SDL_KEYDOWN, sym);
}
SDL_Event up(SDL_Keycode sym) {
    return key(SDL_KEYUP, sym);
}
// SDL marks mouse events it makes from touches with SDL_TOUCH_MOUSEID in `which`; the default 0
// stands for an ordinary mouse.
SDL_Event motion(int dx, int dy, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    e.motion.which = which;
    return e;
}
SDL_Event click(int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    return desktop_testing::button(SDL_MOUSEBUTTONDOWN, button, x, y, which);
}
using desktop_testing::finger;
SDL_Event window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// In `move`, x is to the right and y is forward.
struct KeysCase {
    const char* name;
    std::vector<SDL_Keycode> held;
    glm::vec2 move;
};

class HeldKeys : public ::testing::TestWithParam<KeysCase> {};

TEST_P(HeldKeys, WalkAsTheKeysSay) {
    InputMapper m;
    for (SDL_Keycode k : GetParam().held)
        m.handle(down(k));
    const glm::vec2 move = m.take().move;
    EXPECT_NEAR(move.x, GetParam().move.x, 1e-5);
    EXPECT_NEAR(move.y, GetParam().move.y, 1e-5);
}

// One over the square root of 2: forward and right together would be (1, 1), with length 1.41, and
// are scaled back to length 1 so that walking diagonally is no faster.
const float kDiagonal = 0.70710678f;
// Opposite keys add up to nothing, and two keys for the same direction count once: w with the up
// arrow gives 1, not 2.
INSTANTIATE_TEST_SUITE_P(
    Keys, HeldKeys,
    ::testing::Values(KeysCase{"nothing", {}, {0, 0}}, KeysCase{"w", {SDLK_w}, {0, 1}},
                      KeysCase{"s", {SDLK_s}, {0, -1}}, KeysCase{"a", {SDLK_a}, {-1, 0}},
                      KeysCase{"d", {SDLK_d}, {1, 0}}, KeysCase{"up", {SDLK_UP}, {0, 1}},
                      KeysCase{"left", {SDLK_LEFT}, {-1, 0}},
                      KeysCase{"w_and_d", {SDLK_w, SDLK_d}, {kDiagonal, kDiagonal}},
                      KeysCase{"w_and_s_cancel", {SDLK_w, SDLK_s}, {0, 0}},
                      KeysCase{"w_and_up_once", {SDLK_w, SDLK_UP}, {0, 1}},
                      KeysCase{"unmapped", {SDLK_q}, {0, 0}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(InputMapper, HeldKeysLastUntilReleasedAndPressesAreTakenOnce) {
    InputMapper m;
    m.handle(down(SDLK_w));
    m.handle(down(SDLK_SPACE));
    auto first = m.take();
    EXPECT_EQ(first.move.y, 1);
    ASSERT_EQ(first.presses.size(), 1u);
    EXPECT_EQ(first.presses[0].kind, Kind::Action);

    auto second = m.take();
    EXPECT_EQ(second.move.y, 1) << "still held";
    EXPECT_TRUE(second.presses.empty()) << "a press counts once";

    m.handle(up(SDLK_w));
    EXPECT_EQ(m.take().move.y, 0);
}

TEST(InputMapper, ActionPauseAndRepeats) {
    InputMapper m;
    m.handle(down(SDLK_e));
    // Three key-downs go in but only two presses come out, in the order they were made.
    m.handle(key(SDL_KEYDOWN, SDLK_e, /*repeat=*/true));
    m.handle(down(SDLK_ESCAPE));
    const auto in = m.take();
    ASSERT_EQ(in.presses.size(), 2u) << "a held key's repeats press nothing";
    EXPECT_EQ(in.presses[0].kind, Kind::Action);
    EXPECT_EQ(in.presses[1].kind, Kind::Pause);
}

TEST(InputMapper, MouseLooksWhenCapturedAndClicksWhenFree) {
    InputMapper m;
    m.handle(motion(10, 0));
    EXPECT_EQ(m.take().look, glm::vec2(0, 0)) << "a free pointer does not turn the view";

    m.set_captured(true);
    // Motion adds up until it is taken: 10 + 10 pixels across. SDL's y grows downwards, so -20 has
    // to come out as +20 for looking up.
    m.handle(motion(10, -20));
    m.handle(motion(10, 0));
    const glm::vec2 look = m.take().look;
    EXPECT_FLOAT_EQ(look.x, 20 * m.mouse_degrees_per_pixel);
    EXPECT_FLOAT_EQ(look.y, 20 * m.mouse_degrees_per_pixel) << "moving up looks up";

    m.handle(click(5, 5));
    auto captured = m.take();
    ASSERT_EQ(captured.presses.size(), 1u);
    EXPECT_EQ(captured.presses[0].kind, Kind::Action) << "looking round, a click acts";

    m.set_captured(false);
    m.handle(click(300, 200));
    // The right button gives no press, so two clicks leave just one.
    m.handle(click(300, 200, 0, SDL_BUTTON_RIGHT));
    auto free = m.take();
    ASSERT_EQ(free.presses.size(), 1u);
    EXPECT_EQ(free.presses[0].kind, Kind::Click);
    EXPECT_EQ(free.presses[0].at, glm::vec2(300, 200));
}

TEST(InputMapper, MouseEventsMadeFromTouchesAreIgnored) {
    InputMapper m;
    // Captured, so that these events would turn the view and act if they were not told apart from
    // a real mouse.
    m.set_captured(true);
    m.handle(motion(50, 50, SDL_TOUCH_MOUSEID));
    m.handle(click(10, 10, SDL_TOUCH_MOUSEID));
    const auto in = m.take();
    EXPECT_EQ(in.look, glm::vec2(0, 0));
    EXPECT_TRUE(in.presses.empty());
}

TEST(InputMapper, TouchJoystickOnTheLeftWalks) {
    InputMapper m;
    m.set_window_size({1000, 500});
    // SDL gives finger positions as fractions of the window, so this one lands at pixel (200,
    // 400), on the left side that serves as the joystick.
    m.handle(finger(SDL_FINGERDOWN, 1, 0.2f, 0.8f));
    m.handle(finger(SDL_FINGERMOTION, 1, 0.2f, 0.8f - 0.2f)); // pushed up, far past full
    auto in = m.take();
    EXPECT_NEAR(in.move.x, 0, 1e-5);
    EXPECT_NEAR(in.move.y, 1, 1e-5) << "up is forward, capped at full speed";
    EXPECT_EQ(in.look, glm::vec2(0, 0)) << "the joystick does not turn the view";

    // 0.04 of 1000 is 40 pixels, giving half speed. The push is measured from where the finger
    // landed, not from its last position, so the earlier upward push no longer counts.
    m.handle(finger(SDL_FINGERMOTION, 1, 0.2f + 0.04f, 0.8f)); // half-way right
    EXPECT_NEAR(m.take().move.x, 0.5f, 1e-4);

    m.handle(finger(SDL_FINGERUP, 1, 0.24f, 0.8f));
    auto after = m.take();
    EXPECT_EQ(after.move, glm::vec2(0, 0));
    EXPECT_TRUE(after.presses.empty()) << "a joystick drag is no tap";
}

TEST(InputMapper, TouchDragOnTheRightLooks) {
    InputMapper m;
    m.set_window_size({1000, 500});
    m.handle(finger(SDL_FINGERDOWN, 7, 0.7f, 0.5f));
    m.handle(finger(SDL_FINGERMOTION, 7, 0.8f, 0.4f));
    const auto in = m.take();
    EXPECT_NEAR(in.look.x, 0.1f * m.touch_degrees_per_width, 1e-3);
    // The same fraction is fewer pixels down the window than across: 0.1 is 100 pixels of width
    // but 50 of height. The factor 0.5 is 500 / 1000, so a pixel turns the view equally either
    // way.
    EXPECT_NEAR(in.look.y, 0.1f * 0.5f * m.touch_degrees_per_width, 1e-3) << "drag up looks up";
    EXPECT_EQ(in.move, glm::vec2(0, 0));
}

TEST(InputMapper, TwoFingersWalkAndLookAtOnce) {
    InputMapper m;
    // Each finger keeps the role of the side it landed on and is followed by its id, so their
    // motions may arrive interleaved. No window size is set, so only rough bounds are checked.
    m.handle(finger(SDL_FINGERDOWN, 1, 0.2f, 0.8f));
    m.handle(finger(SDL_FINGERDOWN, 2, 0.7f, 0.5f));
    m.handle(finger(SDL_FINGERMOTION, 1, 0.2f, 0.7f));
    m.handle(finger(SDL_FINGERMOTION, 2, 0.75f, 0.5f));
    const auto in = m.take();
    EXPECT_GT(in.move.y, 0.5f);
    EXPECT_GT(in.look.x, 0);
}

TEST(InputMapper, ATapIsAClickWhereTheFingerWas) {
    InputMapper m;
    m.set_window_size({1280, 720});
    m.handle(finger(SDL_FINGERDOWN, 3, 0.9f, 0.8f));
    m.handle(finger(SDL_FINGERMOTION, 3, 0.901f, 0.8f)); // a shaky finger is still a tap
    m.handle(finger(SDL_FINGERUP, 3, 0.901f, 0.8f));
    const auto in = m.take();
    ASSERT_EQ(in.presses.size(), 1u);
    EXPECT_EQ(in.presses[0].kind, Kind::Click);
    // The click is placed where the finger lifted, 1153.28, not where it landed, 1152; the
    // tolerance is tight enough to tell them apart.
    EXPECT_NEAR(in.presses[0].at.x, 0.901f * 1280, 0.01);
    EXPECT_NEAR(in.presses[0].at.y, 0.8f * 720, 0.01);
}

TEST(InputMapper, LosingFocusLetsGoAndSaysSo) {
    InputMapper m;
    // A key and a joystick finger are both held when focus goes, so both have to be let go for the
    // movement to be zero. The dropped finger must not count as a tap either, as the single press
    // below shows.
    m.handle(down(SDLK_w));
    m.handle(finger(SDL_FINGERDOWN, 1, 0.2f, 0.8f));
    m.handle(finger(SDL_FINGERMOTION, 1, 0.2f, 0.6f));
    m.handle(window(SDL_WINDOWEVENT_FOCUS_LOST));
    const auto in = m.take();
    EXPECT_EQ(in.move, glm::vec2(0, 0)) << "the key-up goes to another window";
    ASSERT_EQ(in.presses.size(), 1u);
    EXPECT_EQ(in.presses[0].kind, Kind::FocusLost);
}

TEST(InputMapper, QuitIsTakenOnce) {
    InputMapper m;
    SDL_Event q{};
    q.type = SDL_QUIT;
    m.handle(q);
    // Taking the input clears the quit, so the second take() no longer reports it.
    EXPECT_TRUE(m.take().quit);
    EXPECT_FALSE(m.take().quit);
}

} // namespace
