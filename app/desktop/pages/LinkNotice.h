// Says on screen that a page did not open, with its address, for a few seconds: Rate us,
// More games, the promoted game and the privacy policy do nothing visible when the desktop
// has no browser.
#pragma once

#include "app/desktop/pages/CanvasLayout.h"

#include <string>

struct ImFont;

namespace desktop {

class LinkNotice {
public:
    static constexpr double kSeconds = 8.0;

    void show(const std::string& address);
    void advance(double seconds);
    // What it says while it shows; empty once it has gone.
    const std::string& text() const { return text_; }
    void draw(const CanvasLayout& canvas, ImFont* font) const;

private:
    std::string text_;
    double left_ = 0;
};

} // namespace desktop
