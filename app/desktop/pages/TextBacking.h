// Labels drawn straight over the 3D view (the task and hint lines, the star count) sit on a
// dark band, so that they read on a white wall as on the sky: WCAG's contrast of 4.5:1 or
// more for the game's light inks over any background.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

struct ImDrawList;

namespace desktop {

class TextBacking {
public:
    static constexpr float kAlpha = 0.7f;    // of the black band
    static constexpr float kSmallest = 0.7f; // a long line shrinks at most to this part

    // Whether a label at `box` (window pixels: x0, y0, x1, y1) lies on none of `covers`, the
    // panels, images and buttons drawn before it.
    static bool over_view(glm::vec4 box, const std::vector<glm::vec4>& covers);
    // The band behind text lines spanning lo to hi.
    static void band(ImDrawList& list, glm::vec4 lines, float pad);
    // What a background shows as through the band.
    static glm::vec3 through_band(glm::vec3 background);
    // WCAG's contrast ratio of two sRGB colours.
    static float contrast(glm::vec3 a, glm::vec3 b);
};

} // namespace desktop
