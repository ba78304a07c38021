// Applies a frame of player input to the game: the player's motor walks and looks, and
// the presses go to the scene's own controls (the action button, pause and resume, and
// whatever a click lands on). Nothing is pressed that a player could not press: a control
// must be active and interactable.
#pragma once

#include "app/desktop/input/InputMapper.h"
#include "app/desktop/input/MenuFocus.h"
#include "app/desktop/pages/CanvasLayout.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class Engine;
class SceneObject;
} // namespace engine

namespace desktop {

struct ControlNames {
    std::string cls, operation;
};

class PlayControls {
public:
    ControlNames action{"DoorControl", "door_open_close"};
    ControlNames pause{"playUI", "pause"};
    ControlNames resume{"playUI", "resume"};
    // The mouse looks round while a player walks, so the hint shop has a key of its own.
    ControlNames hint{"level_hint", "showHintPanel"};

    // Told of each control just before it is pressed, with the operation it was reached by
    // (the action button, pause, resume, the hint shop) or null (pointed at, confirmed, or
    // Esc's back control): what a recording writes.
    using Pressing = std::function<void(const engine::Button&, const ControlNames* by)>;

    void apply(engine::Engine& engine, const FrameInput& input, const CanvasLayout& canvas,
               const Pressing& pressing = {});

    // The window's own controls in the scene (SceneControls::window_page): told to this
    // instead of pressed; unset, they are pressed (and do nothing).
    std::function<void(const engine::Button&)> own;
    // Told of a control of the scene reached by the ring or the pointer just before it is
    // pressed.
    std::function<void(const engine::Button&)> before_press;

    // The keyboard's focus on the panels, for drawing it.
    MenuFocus& menu() { return menu_; }

    // The active player with its motor, or null.
    static engine::SceneObject* player(engine::Engine& engine);
    // The view is played: a player walks and no panel is up.
    static bool playing(engine::Engine& engine);

private:
    // The panel keys of a frame while no one walks; true when Esc went back a panel.
    bool apply_menu(engine::Engine& engine, const std::vector<MenuKey>& keys,
                    const Pressing& pressing);
    // The live, interactable control bound to `names`, pressed; false when there is none.
    static bool press(const engine::Scene& scene, const ControlNames& names,
                      const Pressing& pressing);
    // A control reached by the ring or pointed at.
    void push(engine::Button& b, const Pressing& pressing) const;

    MenuFocus menu_;
};

} // namespace desktop
