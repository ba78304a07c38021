#include "app/desktop/window/StillView.h"

#include "app/desktop/window/StillFrame.h"
#include "app/desktop/window/ViewSignature.h"
#include "engine/Engine.h"

namespace desktop {

bool StillView::view_due(engine::Engine& engine, glm::ivec2 viewport, double real_seconds) {
    const engine::Ticks now = engine.time().now();
    ran_ = StillFrame::time_runs(now - seen_time_, real_seconds);
    seen_time_ = now;
    if (StillFrame::moving(engine, ran_)) {
        view_ = 0;
        return true;
    }
    view_ = ViewSignature::of(engine, viewport);
    return view_ != drawn_view_;
}

bool StillView::frame_due(std::uint64_t overlays, bool view_due) {
    if (!view_due && overlays == overlays_) return false;
    overlays_ = overlays;
    drawn_view_ = view_;
    return true;
}

} // namespace desktop
