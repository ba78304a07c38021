// The teaser on its own scene: rays from the camera through touches and clicks, the two
// reactions and their locks, the frame count of a moving touch.
#include "GameFixture.h"

#include "engine/animation/Animator.h"
#include "engine/ui/Ui.h"
#include "game/frontend/TeaserMode.h"

using namespace testing_support;

namespace {

// Where the teaser's camera shows her bones on the 1280 x 720 reference screen.
constexpr glm::vec2 kHead = {640, 325}, kPelvis = {640, 451}, kChest = {640, 391},
                    kNothing = {100, 100};

struct Teaser : GameFixture {
    void SetUp() override {
        GameFixture::SetUp();
        engine::EngineConfig config;
        config.scenes_dir = PRANKHOUSE_SOURCE_DIR "/scenes";
        engine_ = std::make_unique<engine::Engine>(std::move(config));
        engine_->log().keep_lines(true);
        engine_->load_scene_now("teaser");
        frames(1);
    }
    game::TeaserMode& teaser() { return get<game::TeaserMode>("/TeaserMode"); }
    std::string counter() { return get<engine::Text>("/Canvas/CounterText").text; }
    std::string hit_name() { return get<engine::Text>("/Canvas/HitName").text; }
    bool flag(const char* name) { return get<engine::Animator>("/Teacher").get_bool(name); }

    void click(glm::vec2 at) {
        engine_->input().set_mouse_position(at);
        engine_->input().press_mouse_button(0);
        frames(1);
        engine_->input().release_mouse_button(0);
    }
    void touch(engine::TouchPhase phase, glm::vec2 at) {
        engine_->input().set_touches({{phase, at}});
        frames(1);
    }
};

TEST_F(Teaser, StartsIdleAndSaysWhoCarriesIt) {
    EXPECT_TRUE(logged("Name : TeaserMode"));
    EXPECT_TRUE(logged("Tovren"));
    EXPECT_EQ(teaser().count, 0);
}

struct Reaction {
    glm::vec2 at;
    const char* collider;
    const char* counter;
    const char* flag;
    double lock;
};

TEST_F(Teaser, HeadAndPelvisReactForTheirTimeAndTakeNoHitMeanwhile) {
    const Reaction cases[] = {
        {kHead, "Bip01 Head", "HeadHit", "isHeadHit", 0.5},
        {kPelvis, "Bip01 Pelvis", "PaitHit", "isBelly", 1.0},
    };
    for (const Reaction& c : cases) {
        SCOPED_TRACE(c.collider);
        SetUp();
        click(c.at);
        EXPECT_EQ(hit_name(), c.collider);
        EXPECT_EQ(counter(), c.counter);
        EXPECT_TRUE(flag(c.flag));

        // Locked: another poke, by click or by finger, is not even cast.
        get<engine::Text>("/Canvas/HitName").text = "";
        seconds(c.lock - 0.1);
        click(kChest);
        touch(engine::TouchPhase::moved, kChest);
        EXPECT_EQ(hit_name(), "");
        EXPECT_EQ(teaser().count, 0);
        EXPECT_TRUE(flag(c.flag));

        seconds(0.1);
        EXPECT_FALSE(flag(c.flag));
        click(c.at);
        EXPECT_EQ(hit_name(), c.collider);
        EXPECT_TRUE(flag(c.flag));
    }
}

TEST_F(Teaser, AMovingTouchCountsEveryFrameEvenOnAMissOthersDoNothing) {
    for (engine::TouchPhase still :
         {engine::TouchPhase::began, engine::TouchPhase::stationary, engine::TouchPhase::ended})
        touch(still, kHead);
    EXPECT_EQ(teaser().count, 0);
    EXPECT_EQ(hit_name(), "");

    for (int i = 0; i < 3; ++i)
        touch(engine::TouchPhase::moved, kNothing);
    EXPECT_EQ(teaser().count, 3);
    EXPECT_EQ(hit_name(), "");

    // The finger goes over her head as the mouse clicks her belly: the finger's hit wins.
    engine_->input().set_touches({{engine::TouchPhase::moved, kHead}});
    click(kPelvis);
    EXPECT_EQ(teaser().count, 4);
    EXPECT_EQ(counter(), "HeadHit");
    EXPECT_FALSE(flag("isBelly"));
}

TEST_F(Teaser, AClickOnAnotherColliderOnlyNamesIt) {
    click(kChest);
    EXPECT_EQ(hit_name(), "Bip01 Spine1");
    EXPECT_EQ(counter(), "");
    EXPECT_FALSE(flag("isHeadHit"));
    EXPECT_FALSE(flag("isBelly"));
    // Not locked: the head reacts at once.
    click(kHead);
    EXPECT_EQ(counter(), "HeadHit");
}

TEST_F(Teaser, AHeldButtonClicksOnce) {
    engine_->input().set_mouse_position(kChest);
    engine_->input().press_mouse_button(0);
    frames(1);
    get<engine::Text>("/Canvas/HitName").text = "";
    engine_->input().press_mouse_button(0); // still held
    frames(1);
    EXPECT_EQ(hit_name(), "");
}

} // namespace
