// The controls card: what each key, mouse and pad button does, one row per control. Shown
// over play the first time the window plays, by F1 (or the pad's Back) at any time, and
// from the pause panel's Controls button.
#pragma once

#include "app/desktop/pages/CanvasLayout.h"

#include <string>

struct ImDrawList;
struct ImFont;

namespace desktop {

struct ControlRow {
    const char* what;
    const char* keys;
    const char* pad;
};

class ControlsView {
public:
    static const ControlRow kRows[];
    static const int kRowCount;

    // `pad` names the game controller in use; empty without one (its column is left out).
    static void draw(ImDrawList& list, const CanvasLayout& canvas, ImFont* font,
                     const std::string& pad);
};

} // namespace desktop
