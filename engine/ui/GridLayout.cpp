/*
 * Places a grid's active children by moving their rects in place. Each pass works out where a cell
 * belongs and shifts its whole subtree by the difference from where it was last put. Because
 * `placed_` remembers that last place, layout can run again without offsets adding up, and
 * scrolling is the same pass with another offset.
 */
#include "engine/ui/GridLayout.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Ui.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

void shift(SceneObject& o, glm::vec2 by) {
    for (auto& c : o.components()) {
        glm::vec4* rect = nullptr;
        if (auto* t = dynamic_cast<Text*>(c.get())) rect = &t->rect;
        if (auto* b = dynamic_cast<Button*>(c.get())) rect = &b->rect;
        if (auto* i = dynamic_cast<Image*>(c.get())) rect = &i->rect;
        if (auto* p = dynamic_cast<Panel*>(c.get())) rect = &p->rect;
        if (auto* g = dynamic_cast<GridLayout*>(c.get())) rect = &g->rect;
        if (rect) *rect += glm::vec4(by, 0, 0);
    }
    for (SceneObject* child : o.children())
        shift(*child, by);
}

} // namespace

void GridLayout::bind(ClassBuilder<GridLayout>& c) {
    c.field("rect", &GridLayout::rect);
    c.field("cell_width", &GridLayout::cell_width);
    c.field("cell_height", &GridLayout::cell_height);
    c.field("spacing", &GridLayout::spacing);
    c.field("columns", &GridLayout::columns);
}

int GridLayout::column_count() const {
    if (columns > 0) return columns;
    const float step = std::max(cell_width + spacing, 1.0f);
    // The last column needs no gap after it, so one spacing is added to the width: (1280 + 10) /
    // 160 gives 8 columns.
    return std::max(1, static_cast<int>(std::floor((rect.z + spacing) / step)));
}

int GridLayout::cell_count() const {
    int n = 0;
    for (const SceneObject* child : object().children())
        n += child->active_self();
    return n;
}

float GridLayout::content_height() const {
    // Rounds up: 9 cells in 8 columns give (9 + 7) / 8 = 2 rows, which at the default sizes are 2
    // * 210 - 10 = 410 high.
    const int rows = (cell_count() + column_count() - 1) / column_count();
    return rows == 0 ? 0 : rows * (cell_height + spacing) - spacing;
}

void GridLayout::set_scroll(float canvas_units) {
    scroll_ = canvas_units;
    layout();
}

void GridLayout::layout() {
    const int cols = column_count();
    int i = 0;
    for (SceneObject* child : object().children()) {
        if (!child->active_self()) continue;
        const glm::vec2 place(rect.x + static_cast<float>(i % cols) * (cell_width + spacing),
                              rect.y + static_cast<float>(i / cols) * (cell_height + spacing) -
                                  scroll_);
        // A cell met for the first time counts as standing at (0, 0), as its rects are still
        // relative to its own corner.
        auto [it, fresh] = placed_.try_emplace(child, glm::vec2(0, 0));
        (void)fresh;
        shift(*child, place - it->second);
        it->second = place;
        ++i;
    }
}

} // namespace engine
