// The window's frame loop. On the desktop it calls `frame` until it returns false, then
// returns. In the browser the page's own loop calls it once per display refresh, and this
// never returns: what `frame` uses must outlive the call (the browser's loop keeps `frame`).
#pragma once

#include <functional>

namespace desktop {

void run_frames(std::function<bool()> frame);

// Whether someone else (the browser) times the frames: a frame then never sleeps or waits.
bool frames_paced_outside();

} // namespace desktop
