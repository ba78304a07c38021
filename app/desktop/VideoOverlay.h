// The rewarded-video service of the desktop: installed as the engine's video player, it
// shows a short made-up video with a countdown and a close control. Watched to the end
// the video reports `finished` and closes itself; closed early it reports `skipped`.
#pragma once

#include "engine/Engine.h"

#include <string>

namespace desktop {

class VideoOverlay {
public:
    static constexpr double kLength = 5.0; // seconds

    void install(engine::Engine& engine);

    bool open() const { return open_; }
    const std::string& placement() const { return placement_; }
    double watched() const { return watched_; }
    double remaining() const { return open_ ? kLength - watched_ : 0.0; }

    // Real time passing while the video shows.
    void advance(double seconds);
    // The close control.
    void close();

private:
    void finish(engine::AdResult result);

    engine::AdCallback report_;
    std::string placement_;
    double watched_ = 0;
    bool open_ = false;
};

} // namespace desktop
