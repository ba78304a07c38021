/*
 * Paints a scene's panels, images, texts and buttons into one ImGui draw list, in the order the
 * scene and its objects hold them, so later ones lie on top. draw() turns canvas rects into window
 * boxes and collects those of panels, images and buttons in covers, by which a later text is
 * judged to need a band or not. Shown, when given, supplies the words and the claimed days. Texts
 * and button labels alike are wrapped and centred by centred_text().
 */
#include "app/desktop/pages/UiPainter.h"

#include "app/desktop/pages/RewardPictures.h"
#include "app/desktop/pages/TextBacking.h"

#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"

#include <algorithm>
#include <cfloat>
#include <imgui.h>
#include <utility>
#include <vector>

namespace desktop {
namespace {

ImU32 colour(glm::vec4 c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}

using Lines = std::vector<std::pair<const char*, const char*>>;

// The lines are pairs of pointers into the text itself, so the string must outlive them. Empty
// text gives no lines.
Lines wrapped(ImFont* font, float size, float width, const std::string& text) {
    // A box narrower than the letter size is taken to be that wide.
    const float wrap = std::max(width, size);
    const float scale = size / font->FontSize;
    Lines lines;
    const char* end = text.c_str() + text.size();
    for (const char* s = text.c_str(); s < end;) {
        const char* stop = font->CalcWordWrapPositionA(scale, s, end, wrap);
        if (stop == s) ++stop; // a word wider than the box: at least one letter a line
        // The wrap position can lie beyond a newline, so the line is cut at the first one and the
        // next starts just after it: "ab\ncd" in a wide box gives "ab" and "cd".
        const char* cut = std::find(s, stop, '\n');
        lines.emplace_back(s, cut);
        s = cut < stop ? cut + 1 : stop;
        // Spaces at a break are dropped, as they would push the next line off centre.
        while (s < end && *s == ' ')
            ++s;
    }
    return lines;
}

// Text wrapped to the box's width, each line centred, the block centred in the box.
// `backed`: a label over the view, on a band, shrunk rather than wrapped out of its box.
void centred_text(ImDrawList& list, ImFont* font, float size, glm::vec4 box, ImU32 col,
                  const std::string& text, bool backed = false) {
    if (text.empty() || size <= 0) return;
    Lines lines = wrapped(font, size, box.z - box.x, text);
    // Each step takes 8% off and wraps again, until the lines fit the box's height or another step
    // would fall below 0.7 of the full size. From 100 it goes 92, 84.6, 77.9, 71.6 and stops,
    // since 65.9 would be too small, even if the text is still too tall. A single line never
    // shrinks, because the height allowed is at least one line.
    for (const float full = size;
         backed && size * static_cast<float>(lines.size()) > std::max(box.w - box.y, size) &&
         size * 0.92f >= full * TextBacking::kSmallest;)
        lines = wrapped(font, size *= 0.92f, box.z - box.x, text);
    const float height = size * static_cast<float>(lines.size());
    // Text taller than its box sticks out evenly above and below.
    float y = (box.y + box.w - height) * 0.5f;
    if (backed) {
        // The band is fitted to the widest line, not to the box, so a short label in a wide box
        // gets a short band.
        float widest = 0;
        for (auto [from, to] : lines)
            widest = std::max(widest, font->CalcTextSizeA(size, FLT_MAX, 0, from, to).x);
        const float mid = (box.x + box.z) * 0.5f;
        TextBacking::band(list, {mid - widest / 2, y, mid + widest / 2, y + height}, size * 0.15f);
    }
    for (auto [from, to] : lines) {
        const float width = font->CalcTextSizeA(size, FLT_MAX, 0, from, to).x;
        list.AddText(font, size, {(box.x + box.z - width) * 0.5f, y}, col, from, to);
        y += size;
    }
}

// A claimed day: greyed over, with a tick and the word.
void mark_claimed(ImDrawList& list, ImFont* font, glm::vec4 b, float scale,
                  const std::string& word) {
    list.AddRectFilled({b.x, b.y}, {b.z, b.w}, IM_COL32(30, 30, 40, 150), 8 * scale);
    // Raised by 6 units to keep the tick clear of the word, which takes the lowest 40 units of the
    // cell.
    const ImVec2 c = {(b.x + b.z) / 2, (b.y + b.w) / 2 - 6 * scale};
    // Half the tick's width: a cell 200 wide gives 44, so the tick spans 88.
    const float r = 0.22f * (b.z - b.x);
    const ImVec2 tick[] = {
        {c.x - r, c.y}, {c.x - r / 3, c.y + r * 0.7f}, {c.x + r, c.y - r * 0.7f}};
    list.AddPolyline(tick, 3, IM_COL32(90, 220, 110, 255), 0, std::max(3.0f, 9 * scale));
    centred_text(list, font, 24 * scale, {b.x, b.w - 40 * scale, b.z, b.w},
                 IM_COL32(255, 255, 255, 255), word);
}

// Takes a canvas rect as x, y, width and height, unlike the corner boxes the drawing functions
// above take.
bool covers_canvas(glm::vec4 r) {
    return r.x <= 0 && r.y <= 0 && r.x + r.z >= CanvasLayout::kWidth &&
           r.y + r.w >= CanvasLayout::kHeight;
}

} // namespace

// A text set for this label wins and is returned as it stands, past the catalogue. Next, without a
// catalogue, comes the label's own text. Otherwise the catalogue gets that text, and for a label
// still being typed also the whole line it is heading for.
std::string Shown::text(const engine::Text& t) const {
    if (const auto it = texts.find(&t); it != texts.end()) return it->second;
    if (!words) return t.text;
    const auto typed = typing.find(&t);
    return words->shown(t.text, typed == typing.end() ? nullptr : &typed->second);
}

std::string Shown::label(const std::string& text) const {
    return words ? words->shown(text) : text;
}

void UiPainter::draw(const engine::Scene& scene, const CanvasLayout& canvas, ImDrawList& list,
                     ImFont* font, glm::vec2 hover, const engine::Button* focused,
                     const Shown* shown) {
    // The offset lies on both sides of the canvas, so twice the offset plus the scaled canvas
    // gives the window's size.
    const glm::vec2 window = 2.0f * canvas.offset +
                             glm::vec2(CanvasLayout::kWidth, CanvasLayout::kHeight) * canvas.scale;
    // Over a scene's view, labels not on a panel of their own get a band behind them.
    const bool view = engine::Camera::active(scene) != nullptr;
    std::vector<glm::vec4> covers;
    for (const engine::SceneObject* o : scene.objects()) {
        if (!o->active()) continue;
        for (const auto& c : o->components()) {
            if (!c->enabled()) continue;
            if (auto* p = dynamic_cast<const engine::Panel*>(c.get())) {
                glm::vec4 b = canvas.to_window_box(p->rect);
                // A panel over the whole canvas dims the whole window, bars and all.
                if (covers_canvas(p->rect)) b = {0, 0, window.x, window.y};
                covers.push_back(b);
                list.AddRectFilled({b.x, b.y}, {b.z, b.w}, colour(p->colour));
            } else if (auto* img = dynamic_cast<const engine::Image*>(c.get())) {
                const glm::vec4 b = canvas.to_window_box(img->rect);
                covers.push_back(b);
                if (img->sprite == "crosshair") {
                    // Half the shorter side, so the crosshair stays round and inside its box
                    // whatever the rect's shape.
                    const float r = 0.5f * std::min(b.z - b.x, b.w - b.y);
                    list.AddCircleFilled({(b.x + b.z) / 2, (b.y + b.w) / 2}, r, colour(img->colour),
                                         20);
                    list.AddCircle({(b.x + b.z) / 2, (b.y + b.w) / 2}, r, IM_COL32(0, 0, 0, 140),
                                   20, std::max(1.0f, canvas.scale * 1.5f));
                } else if (!draw_reward_picture(list, img->sprite, b)) {
                    // A sprite that has no picture becomes a plain rectangle in the image's own
                    // colour.
                    list.AddRectFilled({b.x, b.y}, {b.z, b.w}, colour(img->colour));
                }
            } else if (auto* t = dynamic_cast<const engine::Text*>(c.get())) {
                const glm::vec4 b = canvas.to_window_box(t->rect);
                centred_text(list, font, t->size * canvas.scale, b, colour(t->colour),
                             shown ? shown->text(*t) : t->text,
                             view && TextBacking::over_view(b, covers));
                // The mark goes on straight after the label, so its grey covers both the cell's
                // background and the amount. Drawn before them, it would be painted over.
                if (shown)
                    if (const auto cell = shown->claimed.find(t); cell != shown->claimed.end())
                        mark_claimed(list, font, canvas.to_window_box(cell->second), canvas.scale,
                                     shown->words ? shown->words->words("Claimed") : "Claimed");
            } else if (auto* btn = dynamic_cast<const engine::Button*>(c.get())) {
                const glm::vec4 b = canvas.to_window_box(btn->rect);
                covers.push_back(b);
                // The right and bottom edges are left out, so on the edge between two touching
                // buttons one lights up and not both.
                const bool over =
                    hover.x >= b.x && hover.x < b.z && hover.y >= b.y && hover.y < b.w;
                glm::vec4 fill = btn->interactable ? glm::vec4(0.95f, 0.55f, 0.12f, 0.95f)
                                                   : glm::vec4(0.45f, 0.45f, 0.45f, 0.6f);
                // A button that cannot be pressed stays grey under the pointer.
                if (btn->interactable && over) fill = glm::vec4(1.0f, 0.68f, 0.3f, 1.0f);
                const float round = 12 * canvas.scale;
                list.AddRectFilled({b.x, b.y}, {b.z, b.w}, colour(fill), round);
                list.AddRect({b.x, b.y}, {b.z, b.w}, IM_COL32(0, 0, 0, 120), round, 0,
                             std::max(1.0f, 2 * canvas.scale));
                // Compared by address, so a null focused rings no button.
                if (btn == focused) {
                    const float gap = 4 * canvas.scale;
                    list.AddRect({b.x - gap, b.y - gap}, {b.z + gap, b.w + gap},
                                 IM_COL32(255, 255, 255, 235), round + gap, 0,
                                 std::max(2.0f, 4 * canvas.scale));
                }
                const glm::vec4 ink =
                    btn->interactable ? glm::vec4(1, 1, 1, 1) : glm::vec4(0.8f, 0.8f, 0.8f, 0.7f);
                // The letters follow the button's height up to 34 units: a height of 60 gives 27,
                // and one of 100 would give 45 but is held at 34.
                const float size = std::min(0.45f * (b.w - b.y), 34 * canvas.scale);
                centred_text(list, font, size, b, colour(ink),
                             shown ? shown->label(btn->label) : btn->label);
            }
        }
    }
}

} // namespace desktop
