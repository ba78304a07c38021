// The desktop's small pure pieces: the canvas fit, particles, the PNG row order.
#include "app/desktop/pages/CanvasLayout.h"
#include "app/desktop/render/ParticleField.h"
#include "app/desktop/render/Screenshot.h"
#include "app/desktop/window/FramePacer.h"
#include "app/desktop/window/PlayCommand.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <set>

namespace {

using desktop::CanvasLayout;
using desktop::ParticleField;

// The canvas is 1280x720 units. `scale` is the smaller of the window's two ratios to it, and
// `offset` is half of what is left over on each axis, in window pixels.
struct FitCase {
    glm::vec2 window;
    float scale;
    glm::vec2 offset;
};

class CanvasFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(CanvasFit, ScalesUniformlyAndCentres) {
    const CanvasLayout c = CanvasLayout::fit(GetParam().window);
    EXPECT_FLOAT_EQ(c.scale, GetParam().scale);
    EXPECT_FLOAT_EQ(c.offset.x, GetParam().offset.x);
    EXPECT_FLOAT_EQ(c.offset.y, GetParam().offset.y);
    // There and back must return the same point, so the two mappings have to undo the same scale
    // and offset.
    const glm::vec2 back = c.to_canvas(c.to_window({640, 360}));
    EXPECT_NEAR(back.x, 640, 1e-3);
    EXPECT_NEAR(back.y, 360, 1e-3);
    // The canvas centre must land on the window's centre: at 1920x720, 640 * 1 + 320 = 960.
    EXPECT_NEAR(c.to_window({640, 360}).x, GetParam().window.x / 2, 1e-3);
}

// At 640x720 the ratios are 0.5 and 1, so 0.5 wins; the canvas is then 360 high and (720 - 360) /
// 2 = 180 stays above it.
INSTANTIATE_TEST_SUITE_P(Windows, CanvasFit,
                         ::testing::Values(FitCase{{1280, 720}, 1, {0, 0}},
                                           FitCase{{2560, 1440}, 2, {0, 0}},
                                           FitCase{{1920, 720}, 1, {320, 0}},
                                           FitCase{{640, 720}, 0.5f, {0, 180}},
                                           FitCase{{320, 180}, 0.25f, {0, 0}}));

struct Pace {
    int refresh_hz; // as the display reports it
    double frame;   // what the frame took
    double wait;    // what the pacer has it wait
};

class FramePace : public ::testing::TestWithParam<Pace> {};

// The wait is the refresh period less the frame's time, held between zero and one period. A NaN
// wait would fail too, since no comparison with NaN holds.
TEST_P(FramePace, HoldsFramesToTheRefreshAndSixtyWhenUnknown) {
    EXPECT_NEAR(desktop::FramePacer(GetParam().refresh_hz).wait_after(GetParam().frame),
                GetParam().wait, 1e-9);
}

// Rates of 0, -1 and 100000 all fall back to 60 Hz. A 0.05 s frame has overrun its 0.0167 s
// period, so nothing is left to wait.
INSTANTIATE_TEST_SUITE_P(Displays, FramePace,
                         ::testing::Values(Pace{60, 0.002, 1.0 / 60 - 0.002},
                                           Pace{144, 0.002, 1.0 / 144 - 0.002},
                                           Pace{0, 0, 1.0 / 60}, Pace{-1, 0.01, 1.0 / 60 - 0.01},
                                           Pace{100000, 0, 1.0 / 60},
                                           Pace{60, 0.05, 0},      // vsync (or a slow frame) waited
                                           Pace{60, -1, 1.0 / 60}, // a clock that went back
                                           Pace{60, std::nan(""), 0}));

TEST(CanvasLayout, BoxesScaleWithTheCanvas) {
    const CanvasLayout c = CanvasLayout::fit({2560, 1640}); // scale 2, bars of 100 above and below
    // Position and size go in, two opposite corners come out: 348 * 2 + 100 = 796 at the top, (348
    // + 24) * 2 + 100 = 844 at the bottom.
    EXPECT_EQ(c.to_window_box({628, 348, 24, 24}), glm::vec4(1256, 796, 1304, 844));
}

TEST(ParticleField, TheSameMomentLooksTheSameAndSeedsDiffer) {
    const auto a = ParticleField::at("sparks", {1, 2, 3}, 42, 1.25);
    const auto b = ParticleField::at("sparks", {1, 2, 3}, 42, 1.25);
    const auto c = ParticleField::at("sparks", {1, 2, 3}, 43, 1.25);
    ASSERT_EQ(a.size(), 40u);
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(a[i].position, b[i].position);
    int same = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        same += a[i].position == c[i].position;
    // Up to two of the 40 may coincide by chance.
    EXPECT_LT(same, 3);
    EXPECT_NE(ParticleField::seed_of("/A/b"), ParticleField::seed_of("/A/c"));
}

TEST(ParticleField, ParticlesMoveStayNearAndFade) {
    const auto now = ParticleField::at("smoke", {0, 0, 0}, 7, 2.0);
    const auto later = ParticleField::at("smoke", {0, 0, 0}, 7, 2.1);
    int moved = 0;
    for (std::size_t i = 0; i < now.size(); ++i) {
        moved += now[i].position != later[i].position;
        // The emitter sits at the origin, so a position's length is its distance from it.
        EXPECT_LT(glm::length(now[i].position), 3.0f);
        EXPECT_GE(now[i].fade, 0.0f);
        EXPECT_LE(now[i].fade, 1.0f);
        EXPECT_GT(now[i].size, 0.0f);
    }
    // An empty field fails here, though it would pass the loop above unchecked.
    EXPECT_GT(moved, 30);
    float height = 0;
    // Only the sum's sign counts, so single particles may sit below the emitter.
    for (const auto& p : now)
        height += p.position.y;
    EXPECT_GT(height, 0) << "smoke rises";
    float drop = 0;
    for (const auto& p : ParticleField::at("drip", {0, 0, 0}, 7, 2.0))
        drop += p.position.y;
    EXPECT_LT(drop, 0) << "oil drips";
}

// Sparks on a landing's floor fall back onto it, never through the slab into the hall's
// ceiling below, at any moment of their flight.
TEST(ParticleField, WhatIsThrownUpLandsOnTheSurfaceItFliesFrom) {
    for (const char* effect : {"sparks", "burst"})
        for (double t = 0; t < 3; t += 0.05)
            for (const auto& p : ParticleField::at(effect, {13, 3.05f, 18}, 3, t))
                ASSERT_GE(p.position.y, 3.05f) << effect << " at " << t;
}

TEST(Screenshot, RowsAreTurnedTopToBottom) {
    std::vector<std::uint8_t> px = {1, 2, 3, 4, 5, 6, 7, 8, 9}; // 1 wide, 3 high, 3 channels
    // Whole rows change places in the same buffer and bytes within a row keep their order: the
    // middle row 4, 5, 6 stays put.
    desktop::Screenshot::flip_rows(px, 1, 3, 3);
    EXPECT_EQ(px, (std::vector<std::uint8_t>{7, 8, 9, 4, 5, 6, 1, 2, 3}));
    std::vector<std::uint8_t> even = {1, 2, 3, 4}; // 2 wide, 2 high, 1 channel
    // With an even height no row stays. Reversing every byte would give 4, 3, 2, 1 instead.
    desktop::Screenshot::flip_rows(even, 2, 2, 1);
    EXPECT_EQ(even, (std::vector<std::uint8_t>{3, 4, 1, 2}));
}

// The daily bonus drew the same every day while every window started from seed 1: a player's
// session seeds from the device.
TEST(DeviceSeed, EachSessionDrawsItsOwn) {
    std::set<std::uint64_t> seeds;
    for (int i = 0; i < 8; ++i)
        seeds.insert(desktop::device_seed());
    EXPECT_GT(seeds.size(), 6u);
}

} // namespace
