// The trigger tables of the scripted walkers: what a table may name, checked against its class.
#include "GameFixture.h"

#include "engine/core/Reflection.h"
#include "game/teacher/WalkerSteps.h"

#include <string>
#include <vector>

using namespace game;
using testing_support::GameFixture;

namespace {

// Each row goes into a table of its own, so a fault cannot come from a neighbouring row. A sound
// row must give an empty list, a bad one exactly one fault that names the class and quotes the
// offending name.
TEST_F(GameFixture, ATriggerTableNamingWhatItsClassLacksIsRefusedWithTheName) {
    const engine::ClassInfo& info = *engine::classes().find("l2_pathFollowerStrt");
    struct Case {
        const char* guard;
        Act act;
        std::string fault; // empty: the row is sound
    };
    // The first five rows are accepted; the others name something of the wrong kind. A guard or a
    // raised flag needs a bool field, so "bowl_n_hand" fails as a guard just as it fails for play,
    // which needs an audio source. halt() takes no name, so in its rows the fault comes from the
    // guard.
    const Case cases[] = {
        {"is_point3", hide("bowl_on_shelf"), ""},
        {nullptr, play("pickSound"), ""},
        {nullptr, offset_z(1), ""},
        {nullptr, call("Stop"), ""},
        {nullptr, call_after("changex", 3), ""},
        {"is_point9", halt(), "\"is_point9\", no bool field"},
        {"bowl_n_hand", halt(), "\"bowl_n_hand\", no bool field"},
        {nullptr, raise("pickSound"), "\"pickSound\", no bool field"},
        {nullptr, show("pickSound"), "\"pickSound\", no scene object field"},
        {nullptr, play("bowl_n_hand"), "\"bowl_n_hand\", no audio source"},
        {nullptr, play("camera"), "\"camera\", no audio source"},
        {nullptr, play("speed"), "\"speed\", no audio source"},
        {nullptr, call_after("changey", 3), "calls \"changey\", no operation"},
    };
    for (const Case& c : cases) {
        Triggers rows(1);
        rows[0].index = 3;
        rows[0].guard = c.guard;
        rows[0].actions.push_back(c.act);
        const auto faults = check_triggers(info, rows);
        if (c.fault.empty()) {
            // The streamed message is evaluated only on failure, so front() is not called on an
            // empty list.
            EXPECT_TRUE(faults.empty()) << faults.front();
        } else {
            // ASSERT leaves the test when the count is wrong, since front() below needs an
            // element.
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
    // madam_raycast has the eyes trait without the patrol one, and following a path does not by
    // itself give a class the patrol trait.
    for (const char* name : {"l2_pathFollowerStrt", "pathFollower2", "madam_raycast"})
        EXPECT_FALSE(engine::classes().find(name)->has_trait(kPatrolTrait)) << name;
}

} // namespace
