/*
 * Steps a seated teacher through its timeline in one run, stopping just before and just after two
 * of the changes, from the trap in hand at two seconds to the loaded end scene at eight.
 */
#include "GameFixture.h"

#include "engine/animation/Animator.h"
#include "game/level/level_handeling.h"
#include "game/teacher/l1_charSit.h"

using namespace testing_support;

namespace {

TEST_F(GameFixture, TheSeatedTeacherGetsTheTrapAtTwoCriesAtThreeAndEndsTheLevelAtEight) {
    with_level_end_scene();
    load({{"objects",
           {object("cry", {{{"class", "AudioSource"}}}),
            object(
                "teacher",
                {{{"class", "Animator"}},
                 {{"class", "l1_charSit"}, {"trapinHand", "/teacher/trap"}, {"cry_sound", "/cry"}}},
                {{{"name", "trap"}, {"active", false}}})}}});
    frames(1);
    auto& anim = get<engine::Animator>("/teacher");
    // Stops 4 ms short of two seconds, so the next short step pins the moment the trap appears.
    seconds(2.0 - 0.004);
    EXPECT_FALSE(at("/teacher/trap").active());
    seconds(0.004);
    EXPECT_TRUE(at("/teacher/trap").active());
    EXPECT_TRUE(get<game::l1_charSit>("/teacher").isTrap);
    EXPECT_FALSE(anim.get_bool("is_trap"));
    seconds(1.0);
    EXPECT_TRUE(anim.get_bool("is_trap"));
    EXPECT_TRUE(get<engine::AudioSource>("/cry").playing());
    // Two and one seconds have passed, so this reaches 7.996 s and the next step 8.002 s, one on
    // each side of the end.
    seconds(5.0 - 0.004);
    EXPECT_FALSE(n_level_handeling::level_handeling::is_complete);
    seconds(0.006);
    EXPECT_TRUE(n_level_handeling::level_handeling::is_complete);
    EXPECT_EQ(engine_->scene().name(), "level_end");
}

} // namespace
