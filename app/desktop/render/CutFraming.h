// Where the window films a caught scene and an ending's payoff from. A caught scene's camera
// stands behind her, so the window draws it from before the pair instead, the child held
// before her facing out (KidFigure), both faces toward the eye and hers over his head. An
// ending's camera, once the prank lands on her (her face no longer calm: the start, the sob,
// the slip; or from her first bite of a meal), gives way to one before her face, a little
// to the side, with the prank's prop (PayoffProp) in frame too, so the player reads her
// reaction and what caused it. Either is the first spot round them that is open, the side
// the scene's camera is on first. Only what the window draws changes, never the camera
// itself.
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
class Shape;
} // namespace engine

namespace desktop {

struct Framing {
    glm::vec3 eye;
    glm::quat turn;
};

class CutFraming {
public:
    static constexpr float kDistance = 2.3f; // from the point between them
    static constexpr float kHeight = 2.05f;  // of the eye over their feet: hers over his head
    static constexpr float kLook = 1.1f;     // of the point looked at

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
    static constexpr float kFaceDistance = 1.9f; // from her head, at an ending's payoff
    // Nothing when the camera films no ending, or she has not reacted yet.
    static std::optional<Framing> payoff(const engine::Camera& camera,
                                         const std::vector<const engine::Shape*>& figures,
                                         const engine::Physics& physics,
                                         const std::vector<WallBox>& walls);
    // Either of the two.
    static std::optional<Framing> of(const engine::Camera& camera,
                                     const std::vector<const engine::Shape*>& figures,
                                     const engine::Physics& physics,
                                     const std::vector<WallBox>& walls);
};

} // namespace desktop
