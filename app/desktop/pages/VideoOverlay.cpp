#include "app/desktop/pages/VideoOverlay.h"

namespace desktop {

void VideoOverlay::install(engine::Engine& engine) {
    engine.video_player = [this](const std::string& placement, engine::AdCallback report) {
        // A second request while one shows: the first is given up, as a closed video.
        if (open_) finish(engine::AdResult::skipped, false);
        placement_ = placement;
        report_ = std::move(report);
        watched_ = 0;
        open_ = true;
    };
}

void VideoOverlay::advance(double seconds) {
    if (!open_ || seconds <= 0) return;
    watched_ += seconds;
    if (watched_ >= kLength) finish(engine::AdResult::finished, true);
}

void VideoOverlay::close() {
    if (!open_) return;
    finish(watched_ >= kLength ? engine::AdResult::finished : engine::AdResult::skipped, true);
}

void VideoOverlay::finish(engine::AdResult result, bool by_player) {
    open_ = false;
    if (by_player) answer_ = result;
    // The engine drops a result whose behaviour has gone meanwhile.
    engine::AdCallback report = std::move(report_);
    report_ = nullptr;
    if (report) report(result);
}

} // namespace desktop
