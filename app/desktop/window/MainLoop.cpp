#include "app/desktop/window/MainLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace desktop {

#ifdef __EMSCRIPTEN__
namespace {

std::function<bool()>& browser_frame() {
    static std::function<bool()> frame;
    return frame;
}

void browser_step() {
    static bool first = true;
    static int frames = 0;
    // The frames run so far, for the page's tests: a page whose loop stopped shows it.
    EM_ASM({ Module['prankhouseFrames'] = $0; }, ++frames);
    if (!browser_frame()()) {
        emscripten_cancel_main_loop();
        EM_ASM(if (Module['prankhouseEnded']) Module['prankhouseEnded'](););
        return;
    }
    // The page and its tests wait for this: the first picture is on the canvas.
    if (first) EM_ASM(if (Module['prankhouseFirstFrame']) Module['prankhouseFirstFrame'](););
    first = false;
}

} // namespace

void run_frames(std::function<bool()> frame) {
    browser_frame() = std::move(frame);
    // At the display's rate; the browser's loop takes over and this call does not return.
    emscripten_set_main_loop(browser_step, 0, 1);
}

bool frames_paced_outside() {
    return true;
}
#else
void run_frames(std::function<bool()> frame) {
    while (frame()) {
    }
}

bool frames_paced_outside() {
    return false;
}
#endif

} // namespace desktop
