// Holds the window's frames to the display's refresh. Vsync does that where it takes; under
// Xvfb, or a driver that ignores the swap interval, the loop would otherwise draw a still panel
// as fast as the processor goes.
#pragma once

namespace desktop {

class FramePacer {
public:
    // `refresh_hz` as the display reports it: 0 (or less) when unknown, taken as 60.
    explicit FramePacer(int refresh_hz);

    double period() const { return period_; }
    // How long to wait after a frame that took `frame_seconds` (drawing and swap included),
    // so that frames come no faster than the refresh; 0 when vsync already waited.
    double wait_after(double frame_seconds) const;

private:
    double period_;
};

} // namespace desktop
