// Where the window films a caught scene from: the scene's camera stands behind her, so the
// window draws it from beside the pair instead, both faces in frame (her holding the child,
// the child caught), at the first spot round them that is open, the side the scene's camera
// is on first. Only what the window draws changes, never the camera itself.
#pragma once

#include "app/desktop/render/CameraGuard.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

namespace engine {
class Camera;
class Physics;
class SceneObject;
} // namespace engine

namespace desktop {

struct Framing {
    glm::vec3 eye;
    glm::quat turn;
};

class CutFraming {
public:
    static constexpr float kDistance = 2.3f; // from the point between them
    static constexpr float kHeight = 1.45f;  // of the eye over their feet
    static constexpr float kLook = 1.05f;    // of the point looked at

    // The pair a caught scene's camera films: its siblings "madam_holding" and "caught_kid".
    struct Pair {
        const engine::SceneObject* madam;
        const engine::SceneObject* kid;
    };
    static std::optional<Pair> caught_pair(const engine::Camera& camera);
    // Nothing when the camera films no caught scene.
    static std::optional<Framing> caught(const engine::Camera& camera,
                                         const engine::Physics& physics,
                                         const std::vector<WallBox>& walls);
};

} // namespace desktop
