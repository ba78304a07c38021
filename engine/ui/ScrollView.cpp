/*
 * Turns a position from 0 to 1 into an offset in canvas units for the content's grid.
 */
#include "engine/ui/ScrollView.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ScrollView::bind(ClassBuilder<ScrollView>& c) {
    c.field("rect", &ScrollView::rect);
    c.field("content", &ScrollView::content);
    c.field("vertical_position", &ScrollView::position_);
}

void ScrollView::set_vertical_position(float position) {
    position_ = std::isfinite(position) ? std::clamp(position, 0.0f, 1.0f) : 0.0f;
    // Content 1000 high in a rect 720 high leaves 280 to scroll, so 0.5 moves it up by 140;
    // shorter content stays put.
    if (auto* grid = content->get<GridLayout>())
        grid->set_scroll(position_ * std::max(0.0f, grid->content_height() - rect.w));
}

} // namespace engine
