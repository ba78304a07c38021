/*
 * Carries one frame's input into the scene: movement and view go straight to the player's
 * CharacterMotor, presses go through SceneControls to the scene's own controls. The player is
 * looked up anew on every call, so no pointer outlives a scene change.
 */
#include "app/desktop/PlayControls.h"

#include "app/desktop/SceneControls.h"
#include "engine/Engine.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/ui/Ui.h"

namespace desktop {

engine::SceneObject* PlayControls::player(engine::Engine& engine) {
    if (!engine.has_scene()) return nullptr;
    // Tagged objects without a live motor are passed over; the first with one is the player.
    for (engine::SceneObject* o : engine.scene().find_all_with_tag("Player"))
        if (auto* m = o->get<engine::CharacterMotor>(); m && m->is_live()) return o;
    return nullptr;
}

bool PlayControls::playing(engine::Engine& engine) {
    return player(engine) && !SceneControls::panel_up(engine.scene());
}

void PlayControls::apply(engine::Engine& engine, const FrameInput& input,
                         const CanvasLayout& canvas) const {
    if (!engine.has_scene()) return;
    const bool walking = playing(engine);
    if (engine::SceneObject* p = player(engine)) {
        auto* motor = p->get<engine::CharacterMotor>();
        // The zero replaces the last frame's movement when a panel comes up.
        motor->move = walking ? input.move : glm::vec2(0, 0);
        // Look is an offset in yaw and pitch, added to the current view.
        if (walking && (input.look.x != 0 || input.look.y != 0))
            motor->set_view(motor->yaw() + input.look.x, motor->pitch() + input.look.y);
    }
    for (const ControlPress& p : input.presses) {
        // A press may load another scene or switch the controls; look them up afresh.
        const engine::Scene& scene = engine.scene();
        switch (p.kind) {
        case ControlPress::Kind::Action:
            if (walking) SceneControls::press(scene, action.cls, action.operation);
            break;
        case ControlPress::Kind::Pause:
            // Resume is tried first, so the same key toggles: pause is pressed only when resume
            // could not be.
            if (!SceneControls::press(scene, resume.cls, resume.operation))
                SceneControls::press(scene, pause.cls, pause.operation);
            break;
        case ControlPress::Kind::FocusLost: // as the pause control would, unless paused
            if (!SceneControls::bound_to(scene, resume.cls, resume.operation))
                SceneControls::press(scene, pause.cls, pause.operation);
            break;
        case ControlPress::Kind::Click:
            // The click arrives in window coordinates, while buttons are looked up on the canvas;
            // a click beside them does nothing.
            if (engine::Button* b = SceneControls::button_at(scene, canvas.to_canvas(p.at)))
                b->press();
            break;
        }
    }
}

} // namespace desktop
