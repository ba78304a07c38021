// The quality levels: what a first session's measure chooses, and that each level draws the
// scene without a GL error.
#include "DesktopFixture.h"
#include "app/desktop/render/RenderQuality.h"
#include "app/desktop/render/SceneRenderer.h"
#include "app/desktop/window/QualityProbe.h"
#include "app/desktop/window/Window.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace desktop_testing {
namespace {

using desktop::QualityProbe;
using desktop::RenderQualities;

// A limit belongs to the better level: 10.5 ms is still Full and 10.51 is Balanced, 12.5 is still
// Balanced and 12.6 is Fast. Negative, infinite and NaN readings get Fast, while zero counts as
// Full.
TEST(RenderQualities, TheMeasuredFullFrameChoosesTheBestLevelThatHolds60FramesASecond) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double full_ms;
        const char* chosen;
    } cases[] = {
        {2.0, "Full"},  {10.5, "Full"}, {10.51, "Balanced"}, {12.5, "Balanced"},
        {12.6, "Fast"}, {15.0, "Fast"}, {500.0, "Fast"},     {0.0, "Full"},
        {-1.0, "Fast"}, {nan, "Fast"},  {inf, "Fast"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(RenderQualities::chosen_for(c.full_ms).name, c.chosen) << c.full_ms << " ms";
}

TEST(RenderQualities, EachLevelDrawsLessThanTheOneBefore) {
    const auto& levels = RenderQualities::levels();
    EXPECT_STREQ(RenderQualities::full().name, "Full");
    EXPECT_EQ(RenderQualities::full().scale, 1.0f);
    EXPECT_TRUE(RenderQualities::full().shadows);
    // Neighbouring levels may share a scale, but the time limits must strictly rise, which leaves
    // each later level a range of times of its own.
    for (std::size_t i = 1; i < levels.size(); ++i) {
        EXPECT_LE(levels[i].scale, levels[i - 1].scale) << levels[i].name;
        EXPECT_GT(levels[i].scale, 0.0f) << levels[i].name;
        EXPECT_GT(levels[i].most_full_ms, levels[i - 1].most_full_ms) << levels[i].name;
    }
    // Taken by reference because named() must return the address of the entry in levels(); a copy
    // would have another address.
    for (const auto& q : levels)
        EXPECT_EQ(RenderQualities::named(q.name), &q);
    EXPECT_EQ(RenderQualities::named("full"), nullptr) << "names are exact";
    EXPECT_EQ(RenderQualities::named(""), nullptr);
}

TEST(QualityProbe, ChoosesFromTheMedianOfTheFramesAfterTheWarmOnes) {
    QualityProbe probe;
    // Warm frames are slow (shaders compiled): they must not count.
    for (int i = 0; i < QualityProbe::kWarm; ++i)
        ASSERT_EQ(probe.add(100.0), nullptr);
    // 12 ms falls between the limits of 10.5 and 12.5, hence Balanced. The slow frames below would
    // pull a mean upwards but leave the median at 12. The indexes used need kMeasured to be at
    // least 10.
    std::vector<double> measured(QualityProbe::kMeasured, 12.0);
    measured[0] = 90.0; // a hiccup or two in the measure
    measured[7] = 70.0;
    measured[9] = 11.0;
    // Stops one short, so the choice is shown to come with the last measured frame and no sooner.
    for (int i = 0; i + 1 < QualityProbe::kMeasured; ++i)
        ASSERT_EQ(probe.add(measured[static_cast<std::size_t>(i)]), nullptr);
    const desktop::RenderQuality* chosen = probe.add(measured.back());
    ASSERT_NE(chosen, nullptr);
    EXPECT_STREQ(chosen->name, "Balanced");
    EXPECT_DOUBLE_EQ(probe.median_ms(), 12.0);
    EXPECT_EQ(probe.add(12.0), nullptr) << "chosen once";
}

// A floor under the camera, with a box on it, and the sky.
const char* kRoom = R"({"objects": [
  {"name": "Floor", "components": [{"class": "Shape", "size": [10, 0.1, 10]}]},
  {"name": "Box", "position": [0, 0.5, 4], "components": [{"class": "Shape", "size": [1, 1, 1]}]},
  {"name": "Eye", "position": [0, 1.5, 0], "components": [{"class": "Camera"}]}]})";

// The parameter is an index into RenderQualities::levels().
struct QualityDraws : DesktopFixture, ::testing::WithParamInterface<std::size_t> {};

TEST_P(QualityDraws, APictureWithoutAGlError) {
    if (!desktop::Window::display_named()) GTEST_SKIP() << "no display (CTest runs it under Xvfb)";
    desktop::Window window(small_hidden_window());
    // Declared after the window so that it is destroyed first, while the window still exists.
    desktop::SceneRenderer renderer;
    const desktop::RenderQuality& quality = RenderQualities::levels().at(GetParam());
    renderer.set_quality(quality);
    load(kRoom);
    const glm::ivec2 size = window.drawable_size();
    renderer.draw(*engine_, size);
    renderer.draw(*engine_, size); // a second frame reuses the scaled buffers
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << quality.name;
    EXPECT_GT(renderer.stats().triangles, 0);
    // Four bytes a pixel, as GL_RGBA with unsigned bytes writes them. Such rows are multiples of
    // four bytes, so GL's default packing adds no padding.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(size.x * size.y) * 4);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The largest difference in a single colour channel, out of 255.
    const auto apart = [](glm::ivec3 a, glm::ivec3 b) {
        const glm::ivec3 d = glm::abs(a - b);
        return std::max(d.x, std::max(d.y, d.z));
    };
    // GL's row 0 is the bottom of the picture, so a small y looks at the ground and a large one at
    // the sky.
    const auto at = [&](int x, int y) {
        const unsigned char* p = &pixels[(static_cast<std::size_t>(y) * size.x + x) * 4];
        return glm::ivec3(p[0], p[1], p[2]);
    };
    // The sky colour is held as fractions; it is scaled to bytes to compare with the pixels, and
    // the check below leaves 2 for rounding.
    const glm::ivec3 sky = glm::ivec3(glm::round(desktop::SceneRenderer::kSky * 255.0f));
    const glm::ivec3 top = at(size.x / 2, size.y - 2), ground = at(size.x / 2, 2);
    EXPECT_LE(apart(top, sky), 2) << quality.name << ": the sky over it all";
    EXPECT_GT(apart(ground, sky), 20)
        << quality.name << ": the floor under the eye, stretched over the whole window";
}

// Range leaves out its end, so the indexes run from 0 to size - 1 and a level added to the list is
// drawn here too. The start is a std::size_t because both ends must have the same type.
INSTANTIATE_TEST_SUITE_P(Levels, QualityDraws,
                         ::testing::Range(std::size_t{0}, RenderQualities::levels().size()));

} // namespace
} // namespace desktop_testing
