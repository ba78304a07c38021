/*
 * Plays rewarded videos with no real waiting: the test feeds the overlay seconds through advance()
 * and runs the engine's frames separately. The overlay opens and closes at once, but its answer
 * reaches the asker's callback on a later engine frame, so the tests run frames() before they read
 * a result. Watching to the end answers finished; closing early or being replaced answers skipped;
 * an asker whose scene has gone gets nothing.
 */
#include "DesktopFixture.h"
#include "app/desktop/input/PageInput.h"
#include "app/desktop/pages/VideoOverlay.h"
#include "engine/platform/RewardedVideoGate.h"

#include <optional>

namespace desktop_testing {
namespace {

struct VideoOverlayTest : DesktopFixture {
    desktop::VideoOverlay video;
    std::optional<engine::AdResult> result;

    void SetUp() override {
        DesktopFixture::SetUp();
        load(R"({"objects": [{"name": "Asker", "components": [{"class": "Switchboard"}]}]})");
        // With the engine's own answer set to failed, a finished or skipped result can only have
        // come by way of the overlay.
        video.install(*engine_);
        engine_->ad_result = engine::AdResult::failed; // what a headless run would answer
    }
    engine::Behaviour& asker() { return *at("/Asker").get<Switchboard>(); }
    void show() {
        engine_->show_rewarded_video(asker(), "double_coins",
                                     [this](engine::AdResult r) { result = r; });
    }
};

TEST_F(VideoOverlayTest, WatchedToTheEndItFinishesAndCloses) {
    show();
    ASSERT_TRUE(video.open());
    EXPECT_EQ(video.placement(), "double_coins");
    // The video lasts 5 seconds: 299 steps of 1/60 make 4.983. The two sixtieths added later reach
    // 5.017, clear of any rounding at the end.
    for (int i = 0; i < 299; ++i)
        video.advance(1.0 / 60);
    frames(1);
    EXPECT_TRUE(video.open()) << "a frame short of the end";
    EXPECT_FALSE(result);
    video.advance(2.0 / 60);
    EXPECT_FALSE(video.open());
    EXPECT_FALSE(result) << "the answer comes on the frame loop";
    frames(1);
    EXPECT_EQ(result, engine::AdResult::finished);
}

// Esc and the pad's B close it as its close control does; other keys leave it playing.
TEST_F(VideoOverlayTest, EscOrThePadsBClosesItAsItsCloseControlDoes) {
    SDL_Event esc{}, pad_b{}, enter{};
    esc.type = enter.type = SDL_KEYDOWN;
    esc.key.keysym.sym = SDLK_ESCAPE;
    enter.key.keysym.sym = SDLK_RETURN;
    pad_b.type = SDL_CONTROLLERBUTTONDOWN;
    pad_b.cbutton.button = SDL_CONTROLLER_BUTTON_B;
    EXPECT_FALSE(desktop::closes_video(enter));
    for (const SDL_Event& e : {esc, pad_b}) {
        // Without this the pad's pass could succeed on the answer left by Esc.
        result.reset();
        show();
        // The call only judges the event; closing is left to the caller, as on the next line.
        ASSERT_TRUE(desktop::closes_video(e));
        video.close();
        frames(1);
        EXPECT_EQ(result, engine::AdResult::skipped);
    }
}

TEST_F(VideoOverlayTest, ClosedEarlyItIsSkipped) {
    show();
    video.advance(2.0);
    EXPECT_NEAR(video.remaining(), 3.0, 1e-9);
    video.close();
    EXPECT_FALSE(video.open());
    frames(1);
    EXPECT_EQ(result, engine::AdResult::skipped);
    // Ten seconds is past the video's whole length, so a closed overlay that still counted would
    // report finished here.
    video.advance(10);
    video.close();
    frames(1);
    EXPECT_EQ(result, engine::AdResult::skipped) << "nothing more is reported once closed";
}

TEST_F(VideoOverlayTest, ASecondVideoGivesUpTheFirst) {
    std::optional<engine::AdResult> first;
    engine_->show_rewarded_video(asker(), "a", [&](engine::AdResult r) { first = r; });
    video.advance(1);
    show();
    EXPECT_EQ(video.watched(), 0) << "the new one starts from the beginning";
    video.advance(desktop::VideoOverlay::kLength);
    // One frame delivers both answers: the first video's, queued when it was replaced, and the
    // second's.
    frames(1);
    EXPECT_EQ(first, engine::AdResult::skipped);
    EXPECT_EQ(result, engine::AdResult::finished);
}

// The scene that asked is gone when the video closes: nothing is left to tell.
TEST_F(VideoOverlayTest, AResultForASceneThatHasGoneIsDropped) {
    show();
    video.advance(1);
    // The new scene has an Asker at the same path, yet it must not receive the old one's answer.
    load(R"({"objects": [{"name": "Asker", "components": [{"class": "Switchboard"}]}]})");
    video.advance(desktop::VideoOverlay::kLength);
    EXPECT_FALSE(video.open());
    frames(2);
    EXPECT_FALSE(result);
    // The dropped answer must also leave the queue, not wait there for an asker that cannot
    // return.
    EXPECT_EQ(engine_->scheduler().pending_answers(), 0u);
}

// The gate the game binds to its "double coins" control runs its reward only for a
// video watched to the end.
TEST_F(VideoOverlayTest, TheGameIsRewardedOnlyForAFinishedVideo) {
    engine_->video_player = nullptr;
    load(R"({"objects": [
      {"name": "Board", "components": [{"class": "Switchboard"},
        {"class": "RewardedVideoGate", "onFinished": [{"target": "/Board", "call": "Switchboard.other"}]}]}
    ]})");
    video.install(*engine_);
    auto* gate = at("/Board").get<engine::RewardedVideoGate>();
    ASSERT_NE(gate, nullptr);

    gate->show();
    video.advance(1);
    video.close();
    frames(2);
    // The calls are kept in one static list, so it must be empty here for the last check to prove
    // a single reward.
    EXPECT_TRUE(Switchboard::calls.empty());

    gate->show();
    video.advance(desktop::VideoOverlay::kLength);
    frames(2);
    EXPECT_EQ(Switchboard::calls, std::vector<std::string>{"other"});
}

} // namespace
} // namespace desktop_testing
