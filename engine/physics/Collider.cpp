/*
 * Registers the collider's fields by name and turns its shape string into the enum.
 */
#include "engine/physics/Collider.h"

namespace engine {

void Collider::bind(ClassBuilder<Collider>& c) {
    c.field("shape", &Collider::shape).choices = {"box", "sphere", "capsule"};
    c.field("center", &Collider::center);
    c.field("size", &Collider::size);
    c.field("radius", &Collider::radius);
    c.field("height", &Collider::height);
    c.field("is_trigger", &Collider::is_trigger);
    c.field("dynamic", &Collider::dynamic);
}

Collider::Shape Collider::kind() const {
    if (shape == "sphere") return Shape::sphere;
    if (shape == "capsule") return Shape::capsule;
    // Any other string, an empty or misspelt one included, counts as a box rather than failing.
    return Shape::box;
}

} // namespace engine
