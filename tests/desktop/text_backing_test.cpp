// Labels over the view read on anything behind them: the game's light inks on the band keep
// WCAG's 4.5:1 over a white wall, the sky and the dark; a label on a panel gets no band.
#include "app/desktop/pages/TextBacking.h"

#include <gtest/gtest.h>

namespace {

using desktop::TextBacking;

TEST(TextBacking, LightInksOnTheBandReadOverAnyBackground) {
    const glm::vec3 inks[] = {{1, 1, 1}, {1, 0.85f, 0.2f}}; // the HUD's white and star yellow
    const glm::vec3 backgrounds[] = {
        {1, 1, 1}, {0.55f, 0.75f, 0.93f}, {0.98f, 0.88f, 0.5f}, {0, 0, 0}};
    for (glm::vec3 ink : inks)
        for (glm::vec3 back : backgrounds)
            EXPECT_GE(TextBacking::contrast(ink, TextBacking::through_band(back)), 4.5f)
                << ink.g << " over " << back.r << "," << back.g << "," << back.b;
    EXPECT_NEAR(TextBacking::contrast({1, 1, 1}, {0, 0, 0}), 21.0f, 1e-3f);
}

TEST(TextBacking, OnlyLabelsOnNoPanelAreBacked) {
    const std::vector<glm::vec4> panels = {{100, 100, 500, 400}};
    EXPECT_FALSE(TextBacking::over_view({150, 150, 450, 200}, panels));
    EXPECT_TRUE(TextBacking::over_view({600, 20, 900, 60}, panels));
}

} // namespace
