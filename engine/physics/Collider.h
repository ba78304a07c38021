// A collision shape on a scene object, mirrored into the physics world. Solid colliders
// block rays and movement; triggers report what enters and leaves them. The component's
// enabled flag takes it out of the world. It follows its object at once; a change to its own
// fields below takes effect once `reshaped()` is called.
#pragma once

#include "engine/core/Component.h"

#include <glm/vec3.hpp>
#include <string>

namespace engine {

class Collider : public Component {
    ENGINE_CLASS(Collider)
public:
    static void bind(ClassBuilder<Collider>& c);

    enum class Shape { box, sphere, capsule };
    Shape kind() const;

    std::string shape = "box";    // "box", "sphere" or "capsule" (upright, along y)
    glm::vec3 center = {0, 0, 0}; // in the object's frame
    glm::vec3 size = {1, 1, 1};   // box: full extents, scaled by the object's scale
    float radius = 0.5f;          // sphere, capsule
    float height = 2.0f;          // capsule: full height, caps included
    bool is_trigger = false;
    // Moves at run time (doors, characters, carried items): never part of the walkable mesh.
    bool dynamic = false;

    // After a change to the fields above at run time: the world takes it up at its next query.
    void reshaped() { changed(); }

    // The physics world's handle; owned by Physics.
    void* body = nullptr;
};

} // namespace engine
