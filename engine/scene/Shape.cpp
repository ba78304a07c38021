/*
 * Exposes the shape's fields to reflection by name and gives the mesh field its list of choices.
 */
#include "engine/scene/Shape.h"

namespace engine {

void Shape::bind(ClassBuilder<Shape>& c) {
    c.field("mesh", &Shape::mesh).choices = {"box",     "sphere", "cylinder",
                                             "capsule", "star",   "hand"};
    c.field("center", &Shape::center);
    c.field("size", &Shape::size);
    c.field("colour", &Shape::colour);
}

} // namespace engine
