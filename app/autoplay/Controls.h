// The on-screen controls as a player reaches them: the control bound to an operation that
// is on screen and interactable, found the way the playtest runner's `tap` finds it.
#pragma once

#include <string_view>
#include <vector>

namespace engine {
class Button;
class Scene;
} // namespace engine

namespace app {

// The controls of a scene bound to one operation, gathered once (a scene makes none later).
class BoundControl {
public:
    BoundControl(const engine::Scene& scene, std::string_view cls, std::string_view operation);

    // The first that is active and interactable; null when none.
    engine::Button* live() const;
    // Presses it; false when there is none to press.
    bool press() const;

private:
    std::vector<engine::Button*> bound_;
};

} // namespace app
