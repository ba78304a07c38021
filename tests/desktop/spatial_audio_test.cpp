// Sound through OpenAL Soft, rendered on its loopback device: many clips at once stay
// under full scale, and a source on the listener's left is louder on the left.
#include "app/desktop/audio/ClipSynth.h"
#include "app/desktop/audio/SpatialAudio.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using desktop::SpatialAudio;

constexpr int kRate = 22050;

struct SpatialAudioTest : ::testing::Test {
    std::unique_ptr<SpatialAudio> audio;
    void SetUp() override {
        audio = std::make_unique<SpatialAudio>(kRate);
        if (!audio->open()) GTEST_SKIP() << "OpenAL Soft's loopback device: " << audio->why();
    }
};

TEST_F(SpatialAudioTest, TenClipsAtOnceNeverReachFullScale) {
    // The loudest clips, all at full volume, right at the listener.
    for (int i = 0; i < 10; ++i)
        audio->play_at(i % 2 ? "glass" : "alarm", {0, 0, 0.1f}, 1.0f);
    const std::vector<float> out = audio->render(kRate / 2);
    float peak = 0, sum = 0;
    for (float v : out) {
        peak = std::max(peak, std::fabs(v));
        sum += std::fabs(v);
    }
    EXPECT_GT(sum / static_cast<float>(out.size()), 0.01f) << "they are heard";
    EXPECT_LT(peak, 1.0f) << "the limiter holds the sum under full scale";
}

struct Side {
    glm::vec3 forward; // where the listener looks
    glm::vec3 source;  // where the sound is
    bool left_louder;
};

class Sides : public SpatialAudioTest, public ::testing::WithParamInterface<Side> {};

TEST_P(Sides, ASourceIsHeardFromItsSide) {
    audio->set_listener({0, 1.6f, 0}, GetParam().forward, {0, 1, 0});
    audio->play_at("door", GetParam().source, 1.0f);
    const std::vector<float> out = audio->render(kRate / 2);
    double left = 0, right = 0;
    for (std::size_t i = 0; i + 1 < out.size(); i += 2) {
        left += out[i] * out[i];
        right += out[i + 1] * out[i + 1];
    }
    ASSERT_GT(left + right, 1e-3);
    if (GetParam().left_louder)
        EXPECT_GT(left, 1.5 * right);
    else
        EXPECT_GT(right, 1.5 * left);
}

// The engine's frame: x right, y up, z forward.
INSTANTIATE_TEST_SUITE_P(
    Listener, Sides,
    ::testing::Values(Side{{0, 0, 1}, {-3, 1.6f, 0}, true}, Side{{0, 0, 1}, {3, 1.6f, 0}, false},
                      Side{{1, 0, 0}, {0, 1.6f, 3}, true}, // looking along +x, +z is left
                      Side{{0, 0, -1}, {-3, 1.6f, 0}, false}));

TEST_F(SpatialAudioTest, FarSoundsAreQuieter) {
    const auto energy = [&](glm::vec3 at) {
        auto a = std::make_unique<SpatialAudio>(kRate);
        a->play_at("door", at, 1.0f);
        double e = 0;
        for (float v : a->render(kRate / 2))
            e += v * v;
        return e;
    };
    EXPECT_GT(energy({0, 0, 3}), 4 * energy({0, 0, 20}));
}

} // namespace
