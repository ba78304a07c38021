/*
 * Tells when a label needs a dark band, draws the band and measures how well text reads on it. The
 * result of through_band() can be given to contrast() together with the ink's colour.
 */
#include "app/desktop/pages/TextBacking.h"

#include <algorithm>
#include <cmath>
#include <imgui.h>

namespace desktop {
namespace {

// Each channel is made linear before it is weighted. The weights add up to 1, so white gives 1 and
// black 0.
float luminance(glm::vec3 c) {
    const auto lin = [](float v) {
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}

} // namespace

bool TextBacking::over_view(glm::vec4 box, const std::vector<glm::vec4>& covers) {
    // The label's middle decides: one hanging over a panel's edge counts as covered while its
    // centre is on the panel.
    const glm::vec2 mid = {(box.x + box.z) / 2, (box.y + box.w) / 2};
    return std::none_of(covers.begin(), covers.end(), [&](glm::vec4 c) {
        return mid.x >= c.x && mid.x <= c.z && mid.y >= c.y && mid.y <= c.w;
    });
}

void TextBacking::band(ImDrawList& list, glm::vec4 lines, float pad) {
    list.AddRectFilled({lines.x - 2 * pad, lines.y - pad}, {lines.z + 2 * pad, lines.w + pad},
                       IM_COL32(0, 0, 0, static_cast<int>(kAlpha * 255)), 2 * pad);
}

glm::vec3 TextBacking::through_band(glm::vec3 background) {
    // White shows through as 0.3 grey, on which white ink has a contrast of about 8.5.
    return background * (1 - kAlpha);
}

float TextBacking::contrast(glm::vec3 a, glm::vec3 b) {
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

} // namespace desktop
