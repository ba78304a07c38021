// Draws the rewarded video over everything: a little cartoon that plays for the length of
// the video, the seconds left and the close control.
#pragma once

#include "app/desktop/pages/CanvasLayout.h"

struct ImFont;

namespace desktop {

class VideoOverlay;

class VideoOverlayView {
public:
    static void draw(VideoOverlay& video, const CanvasLayout& canvas, ImFont* font);
};

} // namespace desktop
