// A bought hint's trail: markers along the walkable way from the player to the item, a
// marker over the item, and once the item is taken, the way to its target instead.
#include "GameFixture.h"
#include "game/frontend/HintTrail.h"

#include <glm/geometric.hpp>

using namespace testing_support;

namespace {

struct HintTrailTest : GameFixture {
    void SetUp() override {
        GameFixture::SetUp();
        Json objects = Json::array();
        // 20 x 4 m of floor, top at y = 0, along x
        objects.push_back({{"name", "floor"},
                           {"position", {0, -0.1, 0}},
                           {"components", {{{"class", "Collider"}, {"size", {20, 0.2, 4}}}}}});
        objects.push_back({{"name", "player"}, {"position", {-8, 0, 0}}});
        objects.push_back({{"name", "item"}, {"position", {-2, 0.5, 0}}});
        objects.push_back({{"name", "target"}, {"position", {8, 1, 0}}});
        Json markers = Json::array(), paths = Json::array();
        for (int i = 0; i < 20; ++i) {
            markers.push_back({{"name", "m" + std::to_string(i)}, {"active", false}});
            paths.push_back("/hint/m" + std::to_string(i));
        }
        markers.push_back({{"name", "over_item"}});
        markers.push_back({{"name", "over_target"}});
        objects.push_back({{"name", "hint"},
                           {"components",
                            {{{"class", "HintTrail"},
                              {"player", "/player"},
                              {"item", "/item"},
                              {"target", "/target"},
                              {"item_marker", "/hint/over_item"},
                              {"target_marker", "/hint/over_target"},
                              {"markers", paths},
                              {"spacing", 1.0}}}},
                           {"children", markers}});
        load({{"objects", objects}});
    }
    int shown() {
        int n = 0;
        for (int i = 0; i < 20; ++i)
            n += at("/hint/m" + std::to_string(i)).active();
        return n;
    }
    float farthest_x() {
        float x = -100;
        for (int i = 0; i < 20; ++i)
            if (auto& m = at("/hint/m" + std::to_string(i)); m.active())
                x = std::max(x, m.position().x);
        return x;
    }
};

TEST_F(HintTrailTest, LeadsToTheItemThenToItsTarget) {
    frames(1);
    // 6 m to the item: a marker a metre, on the floor, none past the item
    EXPECT_EQ(shown(), 6);
    EXPECT_LE(farthest_x(), -2.0f + 0.01f);
    EXPECT_NEAR(at("/hint/m0").position().y, 0.0f, 0.2f);
    EXPECT_TRUE(at("/hint/over_item").active());
    EXPECT_NEAR(at("/hint/over_item").position().y, 0.5f + 0.9f, 1e-4);
    EXPECT_NEAR(at("/hint/over_target").position().x, 8.0f, 1e-4);
    // straight over each, not beside it
    EXPECT_NEAR(glm::distance(at("/hint/over_item").position(), glm::vec3(-2, 0.5f + 0.9f, 0)), 0,
                1e-4);
    EXPECT_NEAR(glm::distance(at("/hint/over_target").position(), glm::vec3(8, 1 + 0.9f, 0)), 0,
                1e-4);

    // taken: the marker over it goes and the trail runs on to the target, the 20 markers
    // covering the first 20 m
    at("/item").set_active(false);
    seconds(0.6);
    EXPECT_FALSE(at("/hint/over_item").active());
    EXPECT_EQ(shown(), 16);
    EXPECT_GT(farthest_x(), 7.0f);

    // the trail starts where the player now stands
    at("/player").set_position({4, 0, 0});
    seconds(0.6);
    EXPECT_EQ(shown(), 4);
    EXPECT_GT(at("/hint/m0").position().x, 4.5f);
}

} // namespace
