// The real house as the player meets it: every level's start mark stands free and faces into
// the level, and every door's zone covers only its own doorway's two sides, so that a press
// near one door never reaches another room's door and no spot touches two zones at once.
#include "app/session/Session.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"
#include "tests/app/SceneTree.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Box {
    std::string path;
    glm::vec3 min, max;
};

Box world_box(const engine::SceneObject& o, const engine::Collider& c) {
    const glm::mat3 r = glm::mat3_cast(o.rotation());
    const glm::vec3 half = c.shape == "box"      ? c.size * o.scale() * 0.5f
                           : c.shape == "sphere" ? glm::vec3(c.radius)
                                                 : glm::vec3(c.radius, c.height * 0.5f, c.radius);
    glm::vec3 extent(0);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            extent[i] += std::abs(r[j][i]) * half[j];
    const glm::vec3 centre = o.position() + o.rotation() * c.center;
    return {o.path(), centre - extent, centre + extent};
}

bool overlap(const Box& a, const Box& b, glm::vec3 grow = glm::vec3(0)) {
    for (int i = 0; i < 3; ++i)
        if (std::min(a.max[i], b.max[i]) + grow[i] - std::max(a.min[i], b.min[i]) <= 1e-3f)
            return false;
    return true;
}

glm::vec3 centre(const Box& b) {
    return (b.min + b.max) * 0.5f;
}

struct House : ::testing::Test {
    void SetUp() override {
        app::SessionOptions options;
        options.nav_cache_dir = "";
        engine_ = app::make_engine(options);
        engine_->load_scene_now("game_play");
        for (const engine::SceneObject* o :
             testing_tree::subtree(*engine_->scene().at_path("/House"))) {
            const auto* col = o->get<engine::Collider>();
            if (!col || col->dynamic) continue;
            const Box b = world_box(*o, *col);
            if (col->is_trigger) {
                if (o->parent()->name() == "Zones") zones_.push_back(b);
            } else {
                solids_.push_back(b);
                if (o->path().find("/Walls/") != std::string::npos) walls_.push_back(b);
            }
        }
    }
    std::unique_ptr<engine::Engine> engine_;
    std::vector<Box> zones_, walls_, solids_;
};

TEST_F(House, EveryDoorZoneCoversOnlyItsOwnDoorwaysTwoSides) {
    ASSERT_EQ(zones_.size(), 17u);
    for (const Box& z : zones_) {
        for (const Box& w : walls_) {
            if (!overlap(z, w)) continue;
            // The wall the doorway is in: thin across, its plane well inside the zone, which
            // reaches into the rooms on both of its sides.
            const glm::vec3 size = w.max - w.min, wc = centre(w);
            bool own = false;
            for (int a : {0, 2})
                own =
                    own || (size[a] < 0.35f && wc[a] > z.min[a] + 0.3f && wc[a] < z.max[a] - 0.3f);
            EXPECT_TRUE(own) << z.path << " reaches through " << w.path;
        }
    }
    // A player (0.3 m round) never stands in two zones, unless a wall stands between them.
    const glm::vec3 grow(0.6f, 0, 0.6f);
    for (std::size_t i = 0; i < zones_.size(); ++i)
        for (std::size_t j = i + 1; j < zones_.size(); ++j) {
            const Box &a = zones_[i], &b = zones_[j];
            if (!overlap(a, b, grow)) continue;
            Box between{"", glm::max(a.min, b.min) - grow * 0.5f,
                        glm::min(a.max, b.max) + grow * 0.5f};
            const glm::vec3 m = centre(between);
            bool walled = false;
            for (const Box& w : walls_)
                walled = walled || (glm::all(glm::greaterThanEqual(m, w.min)) &&
                                    glm::all(glm::lessThanEqual(m, w.max)));
            EXPECT_TRUE(walled) << a.path << " and " << b.path << " are within a step";
        }
}

TEST_F(House, EveryStartMarkStandsFreeAndFacesIntoTheLevel) {
    const engine::SceneObject* marks = engine_->scene().at_path("/StartMarks");
    ASSERT_TRUE(marks);
    ASSERT_EQ(marks->children().size(), 10u);
    for (const engine::SceneObject* mark : marks->children()) {
        const glm::vec3 feet = mark->position();
        // The player's body, 0.3 m round and 1.7 m tall, touches nothing solid.
        for (const Box& s : solids_) {
            const Box body{"", feet + glm::vec3(-0.3f, 0.05f, -0.3f),
                           feet + glm::vec3(0.3f, 1.7f, 0.3f)};
            EXPECT_FALSE(overlap(body, s)) << mark->name() << " stands in " << s.path;
        }
        // Across the middle of the view, nothing nearer than 3 m.
        const glm::vec3 eye = feet + glm::vec3(0, 1.6f, 0);
        for (float yaw = -25; yaw <= 25; yaw += 5)
            for (float pitch : {-5.0f, 0.0f, 10.0f}) {
                const glm::quat turn = glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)) *
                                       glm::angleAxis(glm::radians(-pitch), glm::vec3(1, 0, 0));
                const glm::vec3 dir = mark->rotation() * turn * glm::vec3(0, 0, 1);
                const auto hit = engine_->physics().raycast(eye, dir, 3.0f);
                EXPECT_FALSE(hit) << mark->name() << " looks at " << (hit ? hit->name() : "") << " "
                                  << (hit ? hit->distance : 0) << " m off, " << yaw
                                  << " degrees aside";
            }
    }
}

} // namespace
