// The teaser made no sound on a poke: the window plays one as she starts to react, once a poke.
#include "DesktopFixture.h"
#include "app/desktop/window/PokeSound.h"
#include "app/session/Session.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "game/GameClasses.h"

namespace desktop_testing {
namespace {

TEST_F(DesktopFixture, APokeOnHerHeadOrBellyIsHeardOnce) {
    use_game_scenes();
    engine_->load_scene_now("teaser");
    desktop::PokeSound pokes;
    auto& head = *at("/PokeHead").get<engine::AudioSource>();
    auto& belly = *at("/PokeBelly").get<engine::AudioSource>();
    auto& animator = *at("/Teacher").get<engine::Animator>();
    const auto frame = [&] {
        frames(1);
        pokes.after_frame(*engine_);
    };
    frame();
    EXPECT_FALSE(head.playing() || belly.playing());
    animator.set_bool("isHeadHit", true); // as the teaser does on a poke at her head
    frame();
    EXPECT_TRUE(head.playing());
    EXPECT_FALSE(belly.playing());
    head.stop();
    frame();
    EXPECT_FALSE(head.playing()) << "once a poke, not every frame she reacts";
    animator.set_bool("isHeadHit", false);
    animator.set_bool("isBelly", true);
    frame();
    EXPECT_TRUE(belly.playing());
}

} // namespace
} // namespace desktop_testing
