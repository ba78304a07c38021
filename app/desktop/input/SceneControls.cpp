/*
 * Finds the scene's controls by point or by operation and keeps no state of its own. button_at()
 * walks the objects from last to first, so the later one wins where they overlap, while bound_to()
 * walks forwards and takes the first match. Inactive objects and disabled components are passed
 * over.
 */
#include "app/desktop/input/SceneControls.h"

#include "engine/core/SceneObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"

namespace desktop {
namespace {

// The far edges are left out, so two rects that share an edge never both hold a point on it.
bool inside(glm::vec4 r, glm::vec2 p) {
    return p.x >= r.x && p.y >= r.y && p.x < r.x + r.z && p.y < r.y + r.w;
}

} // namespace

engine::Button* SceneControls::button_at(const engine::Scene& scene, glm::vec2 canvas) {
    const auto& objects = scene.objects();
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        if (!(*it)->active()) continue;
        for (const auto& c : (*it)->components()) {
            if (!c->enabled()) continue;
            // The first hit decides: a button that is not interactable gives null and still
            // shields what lies beneath, as a panel does.
            if (auto* b = dynamic_cast<engine::Button*>(c.get()); b && inside(b->rect, canvas))
                return b->interactable ? b : nullptr;
            if (auto* p = dynamic_cast<engine::Panel*>(c.get()); p && inside(p->rect, canvas))
                return nullptr;
        }
    }
    return nullptr;
}

engine::Button* SceneControls::bound_to(const engine::Scene& scene, std::string_view cls,
                                        std::string_view operation) {
    for (const engine::SceneObject* o : scene.objects()) {
        if (!o->active()) continue;
        for (const auto& c : o->components()) {
            auto* b = dynamic_cast<engine::Button*>(c.get());
            // Whether it is interactable is left to the caller, since PlayControls also uses this
            // to learn that a control is merely present.
            if (b && b->enabled() && b->calls(cls, operation)) return b;
        }
    }
    return nullptr;
}

bool SceneControls::press(const engine::Scene& scene, std::string_view cls,
                          std::string_view operation) {
    engine::Button* b = bound_to(scene, cls, operation);
    if (!b || !b->interactable) return false;
    b->press();
    return true;
}

// An empty result marks an ordinary control.
std::string_view SceneControls::window_page(const engine::Button& button) {
    const std::string& name = button.object().name();
    if (name == "WindowSettings") return "settings";
    if (name == "WindowControls") return "controls";
    return {};
}

// A panel counts here even when it holds no button.
bool SceneControls::panel_up(const engine::Scene& scene) {
    for (const engine::SceneObject* o : scene.objects())
        if (o->active())
            if (auto* p = o->get<engine::Panel>(); p && p->enabled()) return true;
    return false;
}

} // namespace desktop
