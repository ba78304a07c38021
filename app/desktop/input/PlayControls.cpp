/*
 * Routes one frame of input to the scene. apply() decides once whether a player is walking: if so,
 * movement and looking go to the motor and the action and hint keys work; if not, the menu keys
 * drive the panels through MenuFocus. press() finds a control by its bound operation, while push()
 * takes a button already found by the focus or the pointer.
 */
#include "app/desktop/input/PlayControls.h"

#include "app/desktop/input/SceneControls.h"
#include "engine/Engine.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/ui/Ui.h"

namespace desktop {

// The tag alone is not enough: the first tagged object whose motor is live is taken.
engine::SceneObject* PlayControls::player(engine::Engine& engine) {
    if (!engine.has_scene()) return nullptr;
    for (engine::SceneObject* o : engine.scene().find_all_with_tag("Player"))
        if (auto* m = o->get<engine::CharacterMotor>(); m && m->is_live()) return o;
    return nullptr;
}

bool PlayControls::playing(engine::Engine& engine) {
    return player(engine) && !SceneControls::panel_up(engine.scene());
}

bool PlayControls::press(const engine::Scene& scene, const ControlNames& names,
                         const Pressing& pressing) {
    engine::Button* b = SceneControls::bound_to(scene, names.cls, names.operation);
    // Checked before `pressing` is told, so it does not hear of a press that never happens. The
    // false result lets the pause key try its second control.
    if (!b || !b->interactable) return false;
    if (pressing) pressing(*b, &names);
    b->press();
    return true;
}

void PlayControls::push(engine::Button& b, const Pressing& pressing) const {
    // The window's own controls return early, so neither `before_press` nor `pressing` hears of
    // them.
    if (own && !SceneControls::window_page(b).empty()) {
        own(b);
        return;
    }
    if (before_press) before_press(b);
    if (pressing) pressing(b, nullptr);
    b.press();
}

bool PlayControls::apply_menu(engine::Engine& engine, const std::vector<MenuKey>& keys,
                              const Pressing& pressing) {
    bool went_back = false;
    for (MenuKey key : keys) {
        // A press may load another scene; look the controls up afresh.
        const engine::Scene& scene = engine.scene();
        engine::Button* b = nullptr;
        switch (key) {
        case MenuKey::Confirm:
            b = menu_.focused(scene);
            break;
        case MenuKey::Next:
            menu_.move(scene, 1);
            break;
        case MenuKey::Previous:
            menu_.move(scene, -1);
            break;
        case MenuKey::Back:
            b = menu_.back_control(scene);
            // Counts only when a control was found; otherwise a pause press in the same frame
            // still goes through.
            went_back = went_back || b;
            break;
        case MenuKey::Up:
            menu_.move_towards(scene, {0, -1});
            break;
        case MenuKey::Down:
            menu_.move_towards(scene, {0, 1});
            break;
        case MenuKey::Left:
            menu_.move_towards(scene, {-1, 0});
            break;
        case MenuKey::Right:
            menu_.move_towards(scene, {1, 0});
            break;
        }
        if (b) push(*b, pressing);
    }
    return went_back;
}

void PlayControls::apply(engine::Engine& engine, const FrameInput& input,
                         const CanvasLayout& canvas, const Pressing& pressing) {
    if (!engine.has_scene()) return;
    // Read before anything is pressed and kept for the whole frame, so a panel opened by one press
    // does not change how the later ones are treated.
    const bool walking = playing(engine);
    // On a panel the keys drive the panel; Esc that went back a panel pauses nothing.
    const bool went_back = !walking && apply_menu(engine, input.menu, pressing);
    // Looked up after the menu keys, since their presses may have replaced the scene and its
    // player.
    if (engine::SceneObject* p = player(engine)) {
        auto* motor = p->get<engine::CharacterMotor>();
        // Written even when nobody walks, as zero, so the motor does not keep its last input once
        // a panel is up.
        motor->move = walking ? input.move : glm::vec2(0, 0);
        if (walking && (input.look.x != 0 || input.look.y != 0))
            motor->set_view(motor->yaw() + input.look.x, motor->pitch() + input.look.y);
    }
    for (const ControlPress& p : input.presses) {
        // A press may load another scene or switch the controls; look them up afresh.
        const engine::Scene& scene = engine.scene();
        switch (p.kind) {
        case ControlPress::Kind::Action:
            if (walking) press(scene, action, pressing);
            break;
        case ControlPress::Kind::Hint:
            if (walking) press(scene, hint, pressing);
            break;
        case ControlPress::Kind::Pause:
            if (went_back) break;
            // Trying resume first makes one key a toggle: pause is pressed only when no resume
            // control could be.
            if (!press(scene, resume, pressing)) press(scene, pause, pressing);
            break;
        case ControlPress::Kind::FocusLost: // as the pause control would, unless paused
            // Only the presence of a resume control is tested, interactable or not, and it is
            // never pressed: losing the focus must not resume play.
            if (!SceneControls::bound_to(scene, resume.cls, resume.operation))
                press(scene, pause, pressing);
            break;
        case ControlPress::Kind::Click:
            // Clicks count whether or not a player walks. The point is converted because button
            // rects are compared in canvas units.
            if (engine::Button* b = SceneControls::button_at(scene, canvas.to_canvas(p.at)))
                push(*b, pressing);
            break;
        }
    }
}

} // namespace desktop
