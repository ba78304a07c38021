/*
 * Paints one frame of the rewarded video in a borderless ImGui window and offers its close button.
 * The picture is worked out afresh from the overlay's watched time, so nothing is kept between
 * frames and the cartoon moves only as that time advances. The only change made to the overlay is
 * closing it, after everything drawn from its state.
 */
#include "app/desktop/pages/VideoOverlayView.h"

#include "app/desktop/pages/VideoOverlay.h"

#include <cmath>
#include <cstdio>
#include <imgui.h>

namespace desktop {

void VideoOverlayView::draw(VideoOverlay& video, const CanvasLayout& canvas, ImFont* font) {
    // Returning before Begin leaves no window that would need an End.
    if (!video.open()) return;
    const glm::vec4 full =
        canvas.to_window_box({0, 0, CanvasLayout::kWidth, CanvasLayout::kHeight});
    const glm::vec4 box = canvas.to_window_box({240, 110, 800, 500});
    const float s = canvas.scale;
    ImGui::SetNextWindowPos({full.x, full.y});
    ImGui::SetNextWindowSize({full.z - full.x, full.w - full.y});
    ImGui::SetNextWindowBgAlpha(0.75f);
    ImGui::Begin("##video", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing);
    ImDrawList& list = *ImGui::GetWindowDrawList();
    const auto t = static_cast<float>(video.watched());

    // The "video": a sunny street where a ball bounces past houses.
    const ImVec2 a(box.x, box.y), b(box.z, box.w - 90 * s);
    list.AddRectFilled(a, {box.z, box.w}, IM_COL32(20, 20, 28, 255));
    // Houses and sun may reach past the picture's edges; the clip cuts them there and must be
    // popped before the countdown, which lies below b.
    list.PushClipRect(a, b, true);
    list.AddRectFilledMultiColor(a, b, IM_COL32(90, 160, 235, 255), IM_COL32(90, 160, 235, 255),
                                 IM_COL32(200, 230, 255, 255), IM_COL32(200, 230, 255, 255));
    const float w = b.x - a.x, h = b.y - a.y;
    list.AddCircleFilled({a.x + w * (0.15f + 0.1f * t), a.y + h * (0.25f - 0.02f * t)}, 40 * s,
                         IM_COL32(255, 215, 60, 255), 32);
    list.AddRectFilled({a.x, a.y + h * 0.78f}, b, IM_COL32(70, 170, 80, 255));
    for (int k = 0; k < 4; ++k) {
        // The extra whole width keeps fmod's argument positive as the houses move left, since fmod
        // would pass on a negative sign. With w at 800 * s, house 1 starts at 240 * s and wraps to
        // the right edge after 4 s.
        const float x = a.x + std::fmod(w * (0.3f * static_cast<float>(k) + 1.0f) - 60 * s * t, w);
        const ImU32 wall = k % 2 ? IM_COL32(230, 120, 90, 255) : IM_COL32(240, 200, 120, 255);
        list.AddRectFilled({x, a.y + h * 0.5f}, {x + 110 * s, a.y + h * 0.78f}, wall);
        list.AddTriangleFilled({x - 10 * s, a.y + h * 0.5f}, {x + 120 * s, a.y + h * 0.5f},
                               {x + 55 * s, a.y + h * 0.36f}, IM_COL32(150, 60, 50, 255));
    }
    const float bounce = std::fabs(std::sin(t * 3.2f));
    list.AddCircleFilled({a.x + w * (0.2f + 0.12f * t), a.y + h * (0.74f - 0.3f * bounce)}, 22 * s,
                         IM_COL32(230, 40, 60, 255), 24);

    list.PopClipRect();

    char line[64];
    // Rounded up, so 4.2 s left reads 5, and the last second reads 1 rather than 0.
    const int left = static_cast<int>(std::ceil(video.remaining()));
    std::snprintf(line, sizeof line, "Reward in %d s", left);
    list.AddText(font, 30 * s, {box.x + 20 * s, box.w - 70 * s}, IM_COL32_WHITE, line);
    list.AddText(font, 22 * s, {box.x + 20 * s, box.y + 12 * s}, IM_COL32(255, 255, 255, 200),
                 "Sponsored video");
    ImGui::SetCursorScreenPos({box.z - 180 * s, box.w - 80 * s});
    ImGui::PushFont(font);
    // close() runs the engine's report callback right here, inside the window; PopFont and End
    // must still follow.
    if (ImGui::Button("Close", {170 * s, 64 * s})) video.close();
    ImGui::PopFont();
    ImGui::End();
}

} // namespace desktop
