// The hint shop as the window keeps it: while it, or one of its videos, is open in play the
// level stands still (the teacher does not walk on while the player shops), and "Show the
// way" pressed with too few stars says why instead of doing nothing.
#pragma once

#include <optional>

namespace engine {
class Button;
class Engine;
} // namespace engine

namespace desktop {

class HintShopCare {
public:
    // In play with the shop's panel up, or a video asked for.
    static bool shopping(engine::Engine& engine, bool video_open);
    // Before `button` is pressed: why it will buy no hint (its price, the stars held); none
    // when it will, or when it is not the shop's "Show the way".
    struct Short {
        int price, stars;
    };
    static std::optional<Short> refused(engine::Engine& engine, const engine::Button& button);
};

} // namespace desktop
