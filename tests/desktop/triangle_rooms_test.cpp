// Which rooms' lamps a triangle is shaded with: never fewer than the rooms holding any of its
// pixels, and one lamp untested only where every pixel is in that room alone.
#include "app/desktop/render/TriangleRooms.h"

#include <glm/vector_relational.hpp>
#include <gtest/gtest.h>
#include <random>
#include <set>

namespace {

using desktop::RoomLight;
using desktop::TriangleRooms;
using desktop::Vertex;

// The first field is the box's centre: the first room's works out at (4, 1.42, 4.5).
RoomLight box(glm::vec3 lo, glm::vec3 hi) {
    return {(lo + hi) / 2.0f, lo, hi};
}

// Two rooms either side of a wall, sharing its 0.12 m, and the storey over both.
const std::vector<RoomLight> kHouse = {
    box({-0.06f, -0.06f, -0.06f}, {8.06f, 2.9f, 9.06f}),
    box({7.94f, -0.06f, -0.06f}, {16.06f, 2.9f, 9.06f}),
    box({-0.06f, 2.94f, -0.06f}, {16.06f, 5.9f, 9.06f}),
};

// The last two fields are the same for every vertex, so tags can differ here by position alone.
Vertex at(glm::vec3 p) {
    return {p, {0, 1, 0}, {1, 1, 1}};
}

float tag(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    return TriangleRooms(kHouse).of(at(a), at(b), at(c));
}

// A positive tag is the room's index in kHouse plus one, so 1 means kHouse[0] alone. The floor
// under the wall lies between x 7.95 and 8.05, inside both boxes' 7.94 to 8.06, so it takes the
// pair. The floor running out to z -3 takes pair(0, 0) and not 1, because some of its pixels are
// in no room. The stair reaches three boxes, more than a pair can name.
TEST(TriangleRooms, TagsATriangleByTheBoxesItReaches) {
    const struct {
        const char* what;
        glm::vec3 a, b, c;
        float expected;
    } cases[] = {
        {"a wall face in the first room", {0, 0, 4}, {0, 2.8f, 4}, {0, 0, 6}, 1},
        {"a chair in the second", {10, 0.5f, 3}, {10.4f, 0.5f, 3}, {10, 0.9f, 3}, 2},
        {"the lawn", {-5, 0, -3}, {20, 0, -3}, {-5, 0, -1}, TriangleRooms::kNone},
        {"a floor across both rooms", {1, 0, 1}, {15, 0, 1}, {1, 0, 8}, TriangleRooms::pair(0, 1)},
        {"a floor under the dividing wall",
         {7.95f, 0, 1},
         {8.05f, 0, 1},
         {8, 0, 8},
         TriangleRooms::pair(0, 1)},
        {"a floor reaching out of its room",
         {1, 0, 1},
         {6, 0, 1},
         {1, 0, -3},
         TriangleRooms::pair(0, 0)},
        {"a stair up through both storeys and rooms",
         {1, 0, 1},
         {12, 3.5f, 1},
         {1, 3.5f, 8},
         TriangleRooms::kAskGrid},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tag(c.a, c.b, c.c), c.expected) << c.what;
}

// Seeded triangles all over the house, each checked at many of its points.
TEST(TriangleRooms, NeverMissesARoomThatHoldsAPixel) {
    const TriangleRooms rooms(kHouse);
    // A fixed seed repeats the same draws on the next run, so the triangle number in a failure can
    // be found again.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-1, 17), y(-0.5f, 6.5f), z(-1, 10), size(0.01f, 6),
        weight(0, 1);
    for (int t = 0; t < 3000; ++t) {
        const glm::vec3 a{x(rng), y(rng), z(rng)};
        const float s = size(rng);
        const glm::vec3 b = a + s * glm::vec3(weight(rng) - 0.5f, weight(rng) - 0.5f, weight(rng));
        const glm::vec3 c = a + s * glm::vec3(weight(rng), weight(rng) - 0.5f, weight(rng) - 0.5f);
        const float room = rooms.of(at(a), at(b), at(c));
        for (int k = 0; k < 50; ++k) {
            float u = weight(rng), v = weight(rng);
            // Folds the far half of the square back onto the triangle: (0.8, 0.5) becomes (0.2,
            // 0.5), so the point never falls outside it.
            if (u + v > 1) u = 1 - u, v = 1 - v;
            const glm::vec3 p = a + u * (b - a) + v * (c - a);
            std::set<int> holding;
            for (int i = 0; i < static_cast<int>(kHouse.size()); ++i)
                if (glm::all(glm::greaterThanEqual(p, kHouse[i].lo)) &&
                    glm::all(glm::lessThanEqual(p, kHouse[i].hi)))
                    holding.insert(i);
            // This tag names no rooms, so there is nothing to contradict.
            if (room == TriangleRooms::kAskGrid) continue;
            if (room == TriangleRooms::kNone) {
                ASSERT_TRUE(holding.empty()) << "triangle " << t;
            } else if (room > 0) {
                // Equality, not membership: a point also held by a second room, as in the shared
                // wall, fails a single-room tag.
                ASSERT_EQ(holding, std::set<int>{static_cast<int>(room) - 1}) << "triangle " << t;
            } else {
                // Undoes the pair's packing: -3 gives code 1, rooms 0 and 1; -2 gives code 0, room
                // 0 twice.
                const int code = static_cast<int>(-room) - 2;
                const std::set<int> pair = {code / TriangleRooms::kMostRooms,
                                            code % TriangleRooms::kMostRooms};
                // One way only: a point of a pair's triangle may lie in one of the rooms or in
                // neither.
                for (int i : holding)
                    ASSERT_TRUE(pair.count(i)) << "triangle " << t << ": room " << i;
            }
        }
    }
}

} // namespace
