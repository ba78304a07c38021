// The gamepad from SDL's events, without a pad: sticks walk and look, buttons press.
#include "app/desktop/input/PadMapper.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

using desktop::MenuKey;
using desktop::PadMapper;

// The braces zero the rest of the event, so only the axis and its value are set. Values run from
// -32768 to 32767, and SDL counts down and right as positive.
SDL_Event axis(SDL_GameControllerAxis a, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = static_cast<Uint8>(a);
    e.caxis.value = value;
    return e;
}

SDL_Event button(SDL_GameControllerButton b) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = static_cast<Uint8>(b);
    return e;
}

TEST(PadMapper, TheLeftStickWalksAndTheRightStickLooks) {
    PadMapper pad;
    // SDL's vertical axis is negative when pushed away, while move() counts forward as positive,
    // so -32767 must come out as 1.
    pad.handle(axis(SDL_CONTROLLER_AXIS_LEFTY, -32767)); // pushed forward
    EXPECT_NEAR(pad.move().y, 1, 1e-4f);
    EXPECT_NEAR(pad.move().x, 0, 1e-4f);
    // The forward push still holds, since an axis keeps its last value until another event changes
    // it. Two full axes would have length 1.41; brought back to 1, each is about 0.71, which
    // passes the 0.5 check.
    pad.handle(axis(SDL_CONTROLLER_AXIS_LEFTX, 32767)); // and right: still within the circle
    EXPECT_NEAR(glm::length(pad.move()), 1, 1e-4f);
    EXPECT_GT(pad.move().x, 0.5f);

    pad.handle(axis(SDL_CONTROLLER_AXIS_RIGHTX, 32767));
    pad.handle(axis(SDL_CONTROLLER_AXIS_RIGHTY, -32767)); // pushed up
    // look() takes seconds and returns degrees, so half a second at full tilt gives half of
    // degrees_per_second. Unlike the walk, both axes reach full speed together on the diagonal.
    const glm::vec2 turn = pad.look(0.5);
    EXPECT_NEAR(turn.x, 0.5f * pad.degrees_per_second, 1e-3f);
    EXPECT_NEAR(turn.y, 0.5f * pad.degrees_per_second, 1e-3f) << "up looks up";
    // The flag takes effect on the next look() with the stick still held, with no new event.
    pad.invert_look = true;
    EXPECT_LT(pad.look(0.5).y, 0);
}

TEST(PadMapper, ARestingStickInItsDeadZoneDoesNothing) {
    PadMapper pad;
    // 3000 is about 0.09 of full travel and 4000 about 0.12. Both must give exactly zero, or a
    // resting stick would drift.
    pad.handle(axis(SDL_CONTROLLER_AXIS_LEFTX, 3000));
    pad.handle(axis(SDL_CONTROLLER_AXIS_RIGHTY, -4000));
    EXPECT_EQ(pad.move(), glm::vec2(0));
    EXPECT_EQ(pad.look(1), glm::vec2(0));
    // Just past it, the move starts from nothing rather than jumping.
    pad.handle(
        axis(SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(32767 * (pad.dead_zone + 0.05f))));
    // The raw position here is the dead zone plus 0.05, already over 0.14 given the resting value
    // above, so staying under 0.1 requires the zone to be subtracted.
    EXPECT_GT(pad.move().x, 0);
    EXPECT_LT(pad.move().x, 0.1f);
}

// What one button must yield. A gives both an action and a Confirm, because the mapper reports
// both meanings and does not choose between them.
struct Press {
    SDL_GameControllerButton button;
    bool action, pause, controls;
    std::vector<MenuKey> menu;
};

class PadButtons : public ::testing::TestWithParam<Press> {};

TEST_P(PadButtons, EachButtonPressesItsControlOnce) {
    PadMapper pad;
    pad.handle(button(GetParam().button));
    const desktop::PadPresses p = pad.take();
    EXPECT_EQ(p.action, GetParam().action);
    EXPECT_EQ(p.pause, GetParam().pause);
    EXPECT_EQ(p.controls, GetParam().controls);
    EXPECT_EQ(p.menu, GetParam().menu);
    // No event came in between, so a second take() must be empty; otherwise one press would act
    // again on the next frame.
    const desktop::PadPresses again = pad.take();
    EXPECT_FALSE(again.action || again.pause || again.controls || !again.menu.empty());
}

// Y stands for a button with no binding and must yield nothing at all.
INSTANTIATE_TEST_SUITE_P(
    Buttons, PadButtons,
    ::testing::Values(Press{SDL_CONTROLLER_BUTTON_A, true, false, false, {MenuKey::Confirm}},
                      Press{SDL_CONTROLLER_BUTTON_B, false, false, false, {MenuKey::Back}},
                      Press{SDL_CONTROLLER_BUTTON_START, false, true, false, {}},
                      Press{SDL_CONTROLLER_BUTTON_BACK, false, false, true, {}},
                      Press{SDL_CONTROLLER_BUTTON_DPAD_UP, false, false, false, {MenuKey::Up}},
                      Press{SDL_CONTROLLER_BUTTON_DPAD_DOWN, false, false, false, {MenuKey::Down}},
                      Press{SDL_CONTROLLER_BUTTON_DPAD_LEFT, false, false, false, {MenuKey::Left}},
                      Press{
                          SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false, false, false, {MenuKey::Right}},
                      Press{SDL_CONTROLLER_BUTTON_Y, false, false, false, {}}));

} // namespace
