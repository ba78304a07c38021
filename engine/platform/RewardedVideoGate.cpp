#include "engine/platform/RewardedVideoGate.h"

#include "engine/Engine.h"

namespace engine {

void RewardedVideoGate::bind(ClassBuilder<RewardedVideoGate>& c) {
    c.field("placement", &RewardedVideoGate::placement);
    c.field("onFinished", &RewardedVideoGate::onFinished);
    c.op("show", &RewardedVideoGate::show);
}

void RewardedVideoGate::show() {
    engine().show_rewarded_video(placement, [this](AdResult result) {
        if (result != AdResult::finished) return;
        for (const Binding& b : onFinished)
            b.operation->call(*b.target, b.argument.value_or(0));
    });
}

} // namespace engine
