/*
 * Works out which button the keyboard acts on and moves that choice about. The focus is kept as an
 * object path, not a pointer, and is looked up again in the given scene on each call, so it can
 * outlive the scene it was set in. The queries start from reachable(), which filters the scene's
 * buttons by a hit test. focused() falls back to a default and stores it when the kept path no
 * longer matches. confirm() and back() press a button, while back_control() only finds one.
 */
#include "app/desktop/input/MenuFocus.h"

#include "app/desktop/input/SceneControls.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <string_view>

namespace desktop {
namespace {

// The labels of the controls that go back a panel, and the control Esc opens where a panel
// has none: the exit confirmation of the main menu.
constexpr std::array<std::string_view, 4> kBackLabels = {"Back", "Close", "No", "Resume"};
// A panel's default control when it has one of these; otherwise its first control. A question
// rings No, so that a key pressed twice never quits.
constexpr std::array<std::string_view, 5> kDefaultLabels = {"No", "Play", "OK", "Next", "Resume"};
constexpr std::string_view kExitClass = "main_UI", kExitOperation = "exit";

// An object counts as within itself, so a button on the panel's own object belongs to that panel.
bool within(const engine::SceneObject* o, const engine::SceneObject* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

// The last live panel in scene order that holds a reachable control: the one on top.
const engine::SceneObject* top_panel(const engine::Scene& scene,
                                     const std::vector<engine::Button*>& controls) {
    const auto& objects = scene.objects();
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        const engine::SceneObject* o = *it;
        if (!o->active()) continue;
        auto* p = o->get<engine::Panel>();
        if (!p || !p->enabled()) continue;
        for (engine::Button* b : controls)
            if (within(&b->object(), o)) return o;
    }
    // Both callers read null as no restriction, so without such a panel every reachable control is
    // considered.
    return nullptr;
}

engine::Button* first_of_top(const engine::Scene& scene,
                             const std::vector<engine::Button*>& controls) {
    const engine::SceneObject* top = top_panel(scene, controls);
    const auto on_top = [&](engine::Button* b) { return !top || within(&b->object(), top); };
    // The labels are the outer loop, so their order outranks scene order: a panel holding Play
    // first and No second still gives No.
    for (std::string_view label : kDefaultLabels)
        for (engine::Button* b : controls)
            if (on_top(b) && b->label == label) return b;
    for (engine::Button* b : controls)
        if (on_top(b)) return b;
    return nullptr;
}

} // namespace

std::vector<engine::Button*> MenuFocus::reachable(const engine::Scene& scene) {
    std::vector<engine::Button*> out;
    for (const engine::SceneObject* o : scene.objects()) {
        if (!o->active()) continue;
        auto* b = o->get<engine::Button>();
        if (!b || !b->enabled() || !b->interactable) continue;
        // A rect holds x, y, width and height: {100, 40, 200, 60} has its centre at (200, 70).
        const glm::vec2 centre = {b->rect.x + b->rect.z / 2, b->rect.y + b->rect.w / 2};
        // The hit test gives the topmost thing at that point, so a button is dropped when its
        // centre is covered, even if its edges still show.
        if (SceneControls::button_at(scene, centre) == b) out.push_back(b);
    }
    return out;
}

engine::Button* MenuFocus::focused(const engine::Scene& scene) {
    const auto controls = reachable(scene);
    for (engine::Button* b : controls)
        if (b->object().path() == focus_) return b;
    engine::Button* d = first_of_top(scene, controls);
    // The default is stored at once, so later moves start from it. With nothing reachable the path
    // is emptied, and the earlier focus is not restored afterwards.
    focus_ = d ? d->object().path() : std::string();
    return d;
}

void MenuFocus::move(const engine::Scene& scene, int step) {
    const auto controls = reachable(scene);
    if (controls.empty()) return;
    engine::Button* now = focused(scene);
    const auto at = std::find(controls.begin(), controls.end(), now);
    const int n = static_cast<int>(controls.size());
    const int i = at == controls.end() ? 0 : static_cast<int>(at - controls.begin());
    // The remainder keeps the sign of its left side, so n is added before a second one. With n =
    // 3, i = 0 and step = -1 the first gives -1 and the second 2, the last control.
    focus_ = controls[static_cast<std::size_t>(((i + step) % n + n) % n)]->object().path();
}

void MenuFocus::move_towards(const engine::Scene& scene, glm::vec2 way) {
    const engine::Button* now = focused(scene);
    if (!now) return;
    const auto centre = [](const engine::Button& b) {
        return glm::vec2(b.rect.x + b.rect.z / 2, b.rect.y + b.rect.w / 2);
    };
    const glm::vec2 from = centre(*now);
    // `way` turned a quarter round. Both are expected to have length 1, so that the dot products
    // below are distances on the canvas.
    const glm::vec2 across = {-way.y, way.x};
    const engine::Button* best = nullptr;
    float best_cost = 0;
    for (const engine::Button* b : reachable(scene)) {
        const glm::vec2 d = centre(*b) - from;
        const float ahead = glm::dot(d, way), aside = std::abs(glm::dot(d, across));
        // Anything ahead; a control off to the side counts as further.
        if (b == now || ahead < 1) continue;
        // A control 100 ahead and 10 aside costs 120 and beats one 60 ahead and 40 aside, which
        // costs 140. On equal cost the earlier in scene order stays, as the comparison is strict.
        const float cost = ahead + 2 * aside;
        if (!best || cost < best_cost) {
            best = b;
            best_cost = cost;
        }
    }
    if (best) focus_ = best->object().path();
}

bool MenuFocus::confirm(const engine::Scene& scene) {
    engine::Button* b = focused(scene);
    if (!b) return false;
    b->press();
    return true;
}

bool MenuFocus::back(const engine::Scene& scene) {
    engine::Button* b = back_control(scene);
    if (!b) return false;
    b->press();
    return true;
}

// Searches from the nearest meaning of going back to the widest: the top panel, then the enabled
// panels around it from the inside out, then the exit control wherever it stands. Changing that
// order would let an outer panel's control win over the inner one's.
engine::Button* MenuFocus::back_control(const engine::Scene& scene) const {
    const auto controls = reachable(scene);
    const engine::SceneObject* top = top_panel(scene, controls);
    const auto back_within = [&](const engine::SceneObject* panel) -> engine::Button* {
        for (std::string_view label : kBackLabels)
            for (engine::Button* b : controls)
                if ((!panel || within(&b->object(), panel)) && b->label == label) return b;
        return nullptr;
    };
    if (engine::Button* b = back_within(top)) return b;
    // A panel inside another (a mode's levels in the level selection) goes back by the one
    // around it.
    for (const engine::SceneObject* o = top ? top->parent() : nullptr; o; o = o->parent())
        if (const auto* p = o->get<engine::Panel>(); p && p->enabled())
            if (engine::Button* b = back_within(o)) return b;
    for (engine::Button* b : controls)
        if (b->calls(kExitClass, kExitOperation)) return b;
    return nullptr;
}

} // namespace desktop
