// The rewarded-video service of the desktop: installed as the engine's video player, it
// shows a short made-up video with a countdown and a close control. Watched to the end
// the video reports `finished` and closes itself; closed early it reports `skipped`.
#pragma once

#include "engine/Engine.h"

#include <optional>
#include <string>
#include <utility>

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
    // The answer the player gave since the last call (watched to the end, or closed); a
    // video given up for another request is no answer of theirs. For a recording.
    std::optional<engine::AdResult> take_answer() { return std::exchange(answer_, std::nullopt); }

private:
    void finish(engine::AdResult result, bool by_player);

    engine::AdCallback report_;
    std::string placement_;
    double watched_ = 0;
    bool open_ = false;
    std::optional<engine::AdResult> answer_;
};

} // namespace desktop
