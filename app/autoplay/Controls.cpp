/*
 * Gathers a scene's buttons for one operation once, then checks afresh at each call which of them
 * can be used, since that changes during play. The raw pointers kept must not be used after the
 * scene is gone.
 */
#include "app/autoplay/Controls.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"

namespace app {

BoundControl::BoundControl(const engine::Scene& scene, std::string_view cls,
                           std::string_view operation) {
    const engine::ClassInfo* button = engine::classes().find("Button");
    if (!button) return;
    for (engine::Component* c : scene.components_of(*button)) {
        auto* b = static_cast<engine::Button*>(c);
        if (b->calls(cls, operation)) bound_.push_back(b);
    }
}

engine::Button* BoundControl::live() const {
    for (engine::Button* b : bound_)
        if (b->object().active() && b->interactable) return b;
    return nullptr;
}

bool BoundControl::press() const {
    engine::Button* b = live();
    if (!b) return false;
    b->press();
    return true;
}

} // namespace app
