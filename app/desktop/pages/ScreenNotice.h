// A line said on screen for a few seconds, over everything: a page that did not open (Rate
// us, More games, the promoted game and the privacy policy do nothing visible when the desktop
// has no browser), a hint that could not be bought.
#pragma once

#include "app/desktop/pages/CanvasLayout.h"

#include <string>

struct ImFont;

namespace desktop {

class ScreenNotice {
public:
    static constexpr double kSeconds = 8.0;

    void show(std::string text);
    void advance(double seconds);
    // What it says while it shows; empty once it has gone.
    const std::string& text() const { return text_; }
    void draw(const CanvasLayout& canvas, ImFont* font) const;

private:
    std::string text_;
    double left_ = 0;
};

} // namespace desktop
