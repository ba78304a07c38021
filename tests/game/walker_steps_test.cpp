// The trigger tables of the scripted walkers: what a table may name, checked against its class.
#include "GameFixture.h"

#include "engine/core/Reflection.h"
#include "game/teacher/WalkerSteps.h"

#include <string>

using namespace game;
using testing_support::GameFixture;

namespace {

TEST_F(GameFixture, ATriggerTableNamingWhatItsClassLacksIsRefusedWithTheName) {
    const engine::ClassInfo& info = *engine::classes().find("l2_pathFollowerStrt");
    struct Case {
        Trigger row;
        std::string fault; // empty: the row is sound
    };
    const Case cases[] = {
        {{3, "is_point3", {hide("bowl_on_shelf"), play("pickSound"), offset_z(1)}}, ""},
        {{3, "is_point9", {}}, "\"is_point9\", no bool field"},
        {{3, "bowl_n_hand", {}}, "\"bowl_n_hand\", no bool field"},
        {{3, nullptr, {raise("pickSound")}}, "\"pickSound\", no bool field"},
        {{3, nullptr, {show("pickSound")}}, "\"pickSound\", no scene object field"},
        {{3, nullptr, {play("bowl_n_hand")}}, "\"bowl_n_hand\", no audio source"},
        {{3, nullptr, {play("camera")}}, "\"camera\", no audio source"},
        {{3, nullptr, {play("speed")}}, "\"speed\", no audio source"},
        {{3, nullptr, {call_after("changey", 3)}}, "calls \"changey\", no operation"},
        {{kPathEnd, nullptr, {call("Stop"), call_after("changex", 3)}}, ""},
    };
    for (const Case& c : cases) {
        const auto faults = check_triggers(info, {c.row});
        if (c.fault.empty()) {
            EXPECT_TRUE(faults.empty()) << faults.front();
        } else {
            ASSERT_EQ(faults.size(), 1u) << c.fault;
            EXPECT_NE(faults.front().find("l2_pathFollowerStrt: a trigger"), std::string::npos);
            EXPECT_NE(faults.front().find(c.fault), std::string::npos) << faults.front();
        }
    }
}

TEST_F(GameFixture, PatrolWalkersAndEyesCarryTheTraitsToolsLookFor) {
    for (const char* name : {"pathFollower", "l2_charWalk"})
        EXPECT_TRUE(engine::classes().find(name)->has_trait(kPatrolTrait)) << name;
    EXPECT_TRUE(engine::classes().find("madam_raycast")->has_trait(kEyesTrait));
    for (const char* name : {"l2_pathFollowerStrt", "pathFollower2", "madam_raycast"})
        EXPECT_FALSE(engine::classes().find(name)->has_trait(kPatrolTrait)) << name;
}

} // namespace
