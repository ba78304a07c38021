#include "engine/platform/RewardedVideoGate.h"

#include "engine/Engine.h"

namespace engine {

void RewardedVideoGate::bind(ClassBuilder<RewardedVideoGate>& c) {
    c.field("placement", &RewardedVideoGate::placement);
    c.field("onFinished", &RewardedVideoGate::onFinished);
    c.op("show", &RewardedVideoGate::show);
}

void RewardedVideoGate::show() {
    // A press while its video shows does nothing: one video, one reward.
    if (waiting_) return;
    waiting_ = true;
    show_rewarded_video(placement, [this](AdResult result) {
        waiting_ = false;
        if (result != AdResult::finished) return;
        for (const Binding& b : onFinished)
            b.operation->call(*b.target, b.argument.value_or(0));
    });
}

} // namespace engine
