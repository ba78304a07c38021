// A grid of cells: lays its active children out in rows, left to right from the top left of
// `rect`, and moves each cell's on-screen elements (texts, buttons, images, panels, and
// those of its children) to the cell's place. A cell's rects are written relative to its
// own top left, as a template's are.
#pragma once

#include "engine/core/Component.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <map>

namespace engine {

class GridLayout : public Component {
    ENGINE_CLASS(GridLayout)
public:
    static void bind(ClassBuilder<GridLayout>& c);

    // Places every active child; call it after adding or showing cells.
    void layout();
    // From the top of the first row to the bottom of the last.
    float content_height() const;
    // Set by a scroll view: how far the rows are moved up.
    void set_scroll(float canvas_units);

    glm::vec4 rect = {0, 0, 1280, 720};
    float cell_width = 150, cell_height = 200, spacing = 10;
    int columns = 0; // 0: as many as fit in the width

private:
    int column_count() const;
    int cell_count() const;

    float scroll_ = 0;
    std::map<const SceneObject*, glm::vec2> placed_; // where each cell's rects stand now
};

} // namespace engine
