// The player as a caught scene shows them: a child's figure where the scene's object stands,
// as tall as its shape (a capsule) or its parts (boxes for legs, body, head) reach, its
// shirt the colour of the scene's body. Held by the teacher, the child stands before her
// facing out, her hands on his shoulders from behind, so one eye sees both faces (the scene
// has them face each other, which no eye sees both ways). Only the drawing: the scene's
// object and its collider stay as they are.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {
class SceneObject;
}

namespace desktop {

struct KidFigure {
    static constexpr float kHeight = 1.3f; // when the scene's shapes say nothing
    glm::mat4 world{1};
    glm::vec3 center{0, kHeight / 2, 0}, size{0.4f, kHeight, 0.4f};
    glm::vec3 colour{0.2f, 0.45f, 0.8f};

    static KidFigure of(const engine::SceneObject& kid);
    // Where the figure stands and faces: away from the sibling "madam_holding" holding him,
    // else as the object does.
    static glm::mat4 held_world(const engine::SceneObject& kid);
};

} // namespace desktop
