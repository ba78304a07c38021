// Draws the level list over the main menu: a column of buttons per mode.
#pragma once

#include "app/desktop/CanvasLayout.h"

struct ImFont;

namespace engine {
class Engine;
}

namespace desktop {

class LevelMenuView {
public:
    static void draw(engine::Engine& engine, const CanvasLayout& canvas, ImFont* font);
};

} // namespace desktop
