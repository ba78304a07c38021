// The window's events as the engine's input: buttons pressed and held, fingers through their
// phases.
#include "SdlEvents.h"
#include "app/desktop/input/PointerFeed.h"

#include <gtest/gtest.h>

namespace {

using engine::TouchPhase;

using desktop_testing::button;
using desktop_testing::finger;

// SDL gives finger positions as fractions of the window, so they are multiplied by this size:
// (0.5, 0.5) is (400, 300).
const glm::vec2 kWindow = {800, 600};

TEST(PointerFeed, AClickWithinOneFrameIsADownButNotHeld) {
    desktop::PointerFeed feed;
    engine::Input in;
    // Both events arrive before one feed. The press must survive its own release, or a quick click
    // would be lost; the position is that of the later event. SDL's right button is the engine's
    // button 1, its left button 0.
    feed.handle(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 20));
    feed.handle(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 12, 22));
    feed.feed(in, kWindow);
    EXPECT_TRUE(in.mouse_button_down(1));
    EXPECT_FALSE(in.mouse_button(1));
    EXPECT_EQ(in.mouse_position(), glm::vec2(12, 22));
    EXPECT_EQ(in.screen_size(), kWindow);

    in.end_frame();
    feed.handle(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1));
    feed.feed(in, kWindow);
    in.end_frame();
    // No new event: the button stays held, but its down lasted one frame.
    feed.feed(in, kWindow);
    EXPECT_FALSE(in.mouse_button_down(0));
    EXPECT_TRUE(in.mouse_button(0));
}

TEST(PointerFeed, AFingerBeginsStaysMovesAndEndsInWindowPoints) {
    desktop::PointerFeed feed;
    engine::Input in;
    std::vector<std::pair<TouchPhase, glm::vec2>> seen;
    // Reads the touches between feed and end_frame, the order a game frame sees them in.
    const auto frame = [&] {
        feed.feed(in, kWindow);
        for (int i = 0; i < in.touch_count(); ++i)
            seen.emplace_back(in.touch(i).phase, in.touch(i).position);
        in.end_frame();
    };
    feed.handle(finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
    frame();
    frame();
    feed.handle(finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f));
    frame();
    feed.handle(finger(SDL_FINGERUP, 7, 0.25f, 1.0f));
    frame();
    // The finger has gone, so this frame records nothing: five frames, four entries.
    frame();
    const std::vector<std::pair<TouchPhase, glm::vec2>> expected = {
        {TouchPhase::began, {400, 300}},
        {TouchPhase::stationary, {400, 300}},
        {TouchPhase::moved, {200, 300}},
        {TouchPhase::ended, {200, 600}}};
    EXPECT_EQ(seen, expected);
}

TEST(PointerFeed, LosingFocusCancelsFingersAndReleasesButtons) {
    desktop::PointerFeed feed;
    engine::Input in;
    feed.handle(finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f));
    feed.handle(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1));
    // A frame with both down first, so that the focus loss has something to undo.
    feed.feed(in, kWindow);
    in.end_frame();
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    feed.handle(lost);
    feed.feed(in, kWindow);
    ASSERT_EQ(in.touch_count(), 1);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::canceled);
    EXPECT_FALSE(in.mouse_button(0));
    // Canceled is reported for one frame, then the finger is dropped.
    in.end_frame();
    feed.feed(in, kWindow);
    EXPECT_EQ(in.touch_count(), 0);
}

} // namespace
