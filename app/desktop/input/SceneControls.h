// The controls of the loaded scene as a player meets them: what a click at a canvas point
// hits, the control bound to an operation, and whether a panel is up over play.
#pragma once

#include <glm/vec2.hpp>
#include <string_view>

namespace engine {
class Button;
class Scene;
} // namespace engine

namespace desktop {

class SceneControls {
public:
    // The topmost live button or panel under the point decides: a button is returned when
    // it is interactable; a panel on top swallows the click.
    static engine::Button* button_at(const engine::Scene& scene, glm::vec2 canvas);

    // The first active button bound to `Class.operation` (e.g. "playUI", "pause").
    static engine::Button* bound_to(const engine::Scene& scene, std::string_view cls,
                                    std::string_view operation);

    // Presses the control bound to the operation when it is active and interactable.
    static bool press(const engine::Scene& scene, std::string_view cls, std::string_view operation);

    // The window's own page a control of the scene opens ("settings", "controls"), by its
    // object's name; empty for the game's own controls.
    static std::string_view window_page(const engine::Button& button);

    // Some panel is active: the instruction panel, the pause panel, the level end.
    static bool panel_up(const engine::Scene& scene);
};

} // namespace desktop
