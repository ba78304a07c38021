// A control that asks for a rewarded video first: bound to a button, `show` plays one,
// and only a video watched to the end runs `onFinished`. Presses while the video shows
// do nothing.
#pragma once

#include "engine/core/Behaviour.h"

#include <string>
#include <vector>

namespace engine {

class RewardedVideoGate : public Behaviour {
    ENGINE_CLASS(RewardedVideoGate)
public:
    static void bind(ClassBuilder<RewardedVideoGate>& c);

    void show();

    std::string placement = "rewardedVideo";
    std::vector<Binding> onFinished;

private:
    bool waiting_ = false; // its video shows; the result has not come
};

} // namespace engine
