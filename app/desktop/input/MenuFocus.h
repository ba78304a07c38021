// The keyboard on the scene's panels: which control has the focus, the panel's default
// control, moving between controls and going back a panel. A control can have the focus when
// it is live, interactable and not covered by a panel or control drawn over it; the default
// is the first such control of the topmost panel (Play, OK, Next...; No on a question).
#pragma once

#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace engine {
class Button;
class Scene;
} // namespace engine

namespace desktop {

class MenuFocus {
public:
    // The controls the keyboard can reach, in scene order.
    static std::vector<engine::Button*> reachable(const engine::Scene& scene);

    // The focused control: the last one moved to while it stays reachable, else the default.
    engine::Button* focused(const engine::Scene& scene);
    // Tab: `step` controls on, round the reachable ones.
    void move(const engine::Scene& scene, int step);
    // The arrows: to the nearest reachable control that way on the canvas (y grows down);
    // none that way keeps the focus where it is.
    void move_towards(const engine::Scene& scene, glm::vec2 way);
    // Enter or Space: presses the focused control.
    bool confirm(const engine::Scene& scene);
    // Esc: the top panel's back control (Back, Close, No, Resume), or where there is none the
    // exit confirmation of the main menu.
    bool back(const engine::Scene& scene);
    // The control Esc would press; null when there is none.
    engine::Button* back_control(const engine::Scene& scene) const;

private:
    std::string focus_; // the path of the focused control's object: scenes come and go
};

} // namespace desktop
