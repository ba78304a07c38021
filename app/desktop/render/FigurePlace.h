// Where a figure is drawn. A walker that sits down stops where the walkable floor ends, a
// body's width from the chair (a seat is solid, so no path reaches it): seated, she is drawn
// on the nearest seat (an object named "Seat"), never in the air beside it. Standing, she is
// drawn where her object stands. Only the drawing moves; the walker stays where it stopped.
#pragma once

#include <glm/mat4x4.hpp>

namespace engine {
class Shape;
}

namespace desktop {

class FigurePlace {
public:
    static constexpr float kReach = 0.9f; // a seat this near is the one she sits on
    static constexpr float kInset = 0.2f; // her pelvis this far in from a seat's edges

    // The world matrix to draw the figure (and what she holds) with.
    static glm::mat4 world(const engine::Shape& figure);
};

} // namespace desktop
