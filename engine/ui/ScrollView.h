// A vertical scroll view over a grid: `vertical_position` 0 shows the top of the content,
// 1 its bottom, moving the grid up by that share of how much taller it is than `rect`.
#pragma once

#include "engine/core/Component.h"

#include <glm/vec4.hpp>

namespace engine {

class ScrollView : public Component {
    ENGINE_CLASS(ScrollView)
public:
    static void bind(ClassBuilder<ScrollView>& c);

    // Clamped to 0..1; the content follows at once.
    void set_vertical_position(float position);
    float vertical_position() const { return position_; }

    glm::vec4 rect = {0, 0, 1280, 720};
    SceneObject* content = nullptr; // carries the GridLayout that scrolls

private:
    float position_ = 0;
};

} // namespace engine
