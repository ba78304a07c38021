/*
 * Checks the synthesised clips and the mixer without a sound device, by comparing mixed samples
 * with the clip they came from. Sources live in a loaded scene, and the mixer learns of changes to
 * them through follow, so each test changes a source, calls follow and then mixes. How much has
 * been mixed decides where a voice stands in its clip, so the order and the lengths of the mix
 * calls matter.
 */
#include "DesktopFixture.h"
#include "app/desktop/audio/AudioMixer.h"
#include "app/desktop/audio/ClipSynth.h"
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>

namespace desktop_testing {
namespace {

using desktop::AudioMixer;
using desktop::ClipSynth;

constexpr int kRate = 8000; // small buffers keep the tests quick

// The peak by absolute value; an empty buffer counts as silent.
float loudest(const std::vector<float>& s) {
    float m = 0;
    for (float v : s)
        m = std::max(m, std::fabs(v));
    return m;
}

TEST(ClipSynth, EveryClipIsShortAudibleAndTheSameEachTime) {
    std::set<std::vector<float>> distinct;
    for (const std::string& name : ClipSynth::names()) {
        SCOPED_TRACE(name);
        const auto clip = ClipSynth::make(name, kRate);
        ASSERT_FALSE(clip.empty());
        EXPECT_LE(clip.size(), static_cast<std::size_t>(10 * kRate)) << "short clips and loops";
        EXPECT_GT(loudest(clip), 0.05f);
        EXPECT_LE(loudest(clip), 1.0f);
        // Making the clip a second time must give identical samples, so no run-to-run randomness
        // may enter.
        EXPECT_EQ(clip, ClipSynth::make(name, kRate));
        // The set drops duplicates, so two names with the same samples would make the count below
        // fall short.
        distinct.insert(clip);
    }
    EXPECT_EQ(distinct.size(), ClipSynth::names().size()) << "each sound its own";
    EXPECT_FALSE(ClipSynth::make("no_such_clip", kRate).empty()) << "unknown names still sound";
}

// The door's volume of 0.5 is the factor in the expected samples below; only the music loops.
const char* kScene = R"({"objects": [
  {"name": "door", "components": [{"class": "AudioSource", "clip": "door", "volume": 0.5}]},
  {"name": "music", "components": [{"class": "AudioSource", "clip": "menu_music", "loop": true}]}
]})";

struct AudioMixerTest : DesktopFixture {
    AudioMixer mixer{kRate};
    void SetUp() override {
        DesktopFixture::SetUp();
        load(kScene);
    }
    engine::AudioSource& source(const std::string& name) {
        return *at("/" + name).get<engine::AudioSource>();
    }
    std::vector<float> mix(int frames) {
        // Filled with 7, far outside the range of sound, so a sample the mixer fails to write
        // shows up as loud.
        std::vector<float> out(static_cast<std::size_t>(frames), 7.0f);
        mixer.mix(out.data(), frames);
        return out;
    }
};

TEST_F(AudioMixerTest, SilentSourcesMixToSilence) {
    mixer.follow(*engine_);
    EXPECT_EQ(mixer.voices(), 0);
    EXPECT_EQ(loudest(mix(256)), 0.0f);
}

TEST_F(AudioMixerTest, APlayingSourceSoundsAtItsVolumeTimesTheListener) {
    source("door").play();
    mixer.follow(*engine_);
    const auto& clip = mixer.clip("door");
    auto out = mix(static_cast<int>(clip.size()));
    // Checking every 97th sample covers the whole clip at little cost.
    for (std::size_t i = 0; i < clip.size(); i += 97)
        ASSERT_FLOAT_EQ(out[i], std::clamp(clip[i] * 0.5f, -1.0f, 1.0f));

    source("door").play(); // from the start again, now with the listener turned down
    engine_->set_listener_volume(0.5f);
    mixer.follow(*engine_);
    out = mix(64);
    // The source's 0.5 times the listener's 0.5 gives 0.25.
    for (std::size_t i = 0; i < 64; ++i)
        ASSERT_FLOAT_EQ(out[i], clip[i] * 0.25f);

    engine_->set_listener_volume(0); // paused
    mixer.follow(*engine_);
    EXPECT_EQ(loudest(mix(256)), 0.0f);
}

TEST_F(AudioMixerTest, AOneShotPlaysOnceAndAgainOnlyWhenPlayedAgain) {
    source("door").play();
    mixer.follow(*engine_);
    const auto length = static_cast<int>(mixer.clip("door").size());
    // Mixing exactly the clip's length uses the one-shot up, so anything heard afterwards would be
    // a restart.
    mix(length);
    mixer.follow(*engine_); // the source still says playing
    EXPECT_EQ(loudest(mix(256)), 0.0f) << "it does not start over by itself";

    // The source never stopped saying it plays, so the mixer has to notice the new play call
    // itself.
    source("door").play();
    mixer.follow(*engine_);
    EXPECT_GT(loudest(mix(length)), 0.01f);
}

TEST_F(AudioMixerTest, StoppingCutsTheSound) {
    source("door").play();
    mixer.follow(*engine_);
    source("door").stop();
    mixer.follow(*engine_);
    EXPECT_EQ(mixer.voices(), 0);
    EXPECT_EQ(loudest(mix(256)), 0.0f);
}

TEST_F(AudioMixerTest, ALoopGoesRoundAndAHiddenSourceIsSilent) {
    source("music").play();
    mixer.follow(*engine_);
    const auto& clip = mixer.clip("menu_music");
    // One whole pass, so the next 64 samples must be the first 64 of the clip.
    mix(static_cast<int>(clip.size()));
    const auto again = mix(64);
    for (std::size_t i = 0; i < 64; ++i)
        ASSERT_FLOAT_EQ(again[i], clip[i]) << "back at the start";

    at("/music").set_active(false);
    mixer.follow(*engine_);
    EXPECT_EQ(loudest(mix(64)), 0.0f);
}

TEST_F(AudioMixerTest, ANewSceneStartsWithNoVoices) {
    source("music").play();
    mixer.follow(*engine_);
    // Makes sure a voice exists first; otherwise the zero at the end would prove nothing.
    ASSERT_EQ(mixer.voices(), 1);
    // The old music is never stopped: its voice has to go because its scene was replaced.
    load(
        R"({"objects": [{"name": "quiet", "components": [{"class": "AudioSource", "clip": "click"}]}]})");
    mixer.follow(*engine_);
    EXPECT_EQ(mixer.voices(), 0);
}

} // namespace
} // namespace desktop_testing
