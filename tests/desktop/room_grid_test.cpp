// The room grid's rule: a point's cell lists, lowest first, every room whose box holds it
// (faces and corners included), however the rooms overlap or crowd, and the shader's
// rounding either side of a cell boundary finds none missing.
#include "app/desktop/render/RoomGrid.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>
#include <string>

namespace {

using desktop::RoomGrid;
using desktop::RoomLight;

RoomLight box(glm::vec3 lo, glm::vec3 hi) {
    return {(lo + hi) / 2.0f, lo, hi};
}

bool holds(const RoomLight& r, glm::vec3 p) {
    return p.x >= r.lo.x && p.y >= r.lo.y && p.z >= r.lo.z && p.x <= r.hi.x && p.y <= r.hi.y &&
           p.z <= r.hi.z;
}

// Two rooms either side of a wall, sharing its 0.12 m, and the storey over both.
const std::vector<RoomLight> kHouse = {
    box({-0.06f, -0.06f, -0.06f}, {8.06f, 2.9f, 9.06f}),
    box({7.94f, -0.06f, -0.06f}, {16.06f, 2.9f, 9.06f}),
    box({-0.06f, 2.94f, -0.06f}, {16.06f, 5.9f, 9.06f}),
};

// Rooms over one spot: as many as a cell holds, or more.
std::vector<RoomLight> crowd(int rooms) {
    std::vector<RoomLight> out;
    for (int i = 0; i < rooms; ++i)
        out.push_back(box({-1.0f - 0.1f * i, 0, -1}, {1.0f + 0.1f * i, 3, 1}));
    return out;
}

// As many rooms as the shader takes, 1 m apart, each reaching into the next.
std::vector<RoomLight> row_of_32() {
    std::vector<RoomLight> out;
    for (int i = 0; i < desktop::RoomLights::kMost; ++i)
        out.push_back(box({1.0f * i, 0, 0}, {1.0f * i + 1.25f, 3, 2}));
    return out;
}

// Rooms far apart, so the grid takes larger cells than it would like.
const std::vector<RoomLight> kFarApart = {
    box({-400, 0, -3}, {-396, 3, 3}),
    box({396.5f, 0, 0}, {400, 3, 0.5f}),
};

struct PointCase {
    std::string name;
    std::vector<RoomLight> rooms;
    glm::vec3 point;
};

class RoomGridRule : public ::testing::TestWithParam<PointCase> {};

TEST_P(RoomGridRule, ListsEveryRoomHoldingThePointLowestFirst) {
    const PointCase& c = GetParam();
    const RoomGrid grid(c.rooms);
    // The point itself, and where the shader's rounding might put it.
    for (glm::vec3 d : {glm::vec3(0), glm::vec3(1e-3f, 0, 0), glm::vec3(-1e-3f, 0, 0),
                        glm::vec3(0, 0, 1e-3f), glm::vec3(0, 0, -1e-3f)}) {
        const std::vector<int> listed = grid.rooms_at(c.point + d);
        for (std::size_t k = 1; k < listed.size(); ++k)
            EXPECT_LT(listed[k - 1], listed[k]) << "offset " << d.x << "," << d.z;
        for (int i = 0; i < static_cast<int>(c.rooms.size()); ++i) {
            if (!holds(c.rooms[i], c.point)) continue;
            EXPECT_NE(std::find(listed.begin(), listed.end(), i), listed.end())
                << "room " << i << " missing at offset " << d.x << "," << d.z;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Points, RoomGridRule,
    ::testing::Values(PointCase{"Inside", kHouse, {3, 1, 4}},
                      PointCase{"Upstairs", kHouse, {3, 4, 4}},
                      PointCase{"OnTheSharedWall", kHouse, {8, 1, 4}},
                      PointCase{"OnOneRoomsFace", kHouse, {7.94f, 1, 4}},
                      PointCase{"OnTheOtherRoomsFace", kHouse, {8.06f, 1, 4}},
                      PointCase{"OnTheHousesOuterFace", kHouse, {-0.06f, 1, 4}},
                      PointCase{"OnTheFarFace", kHouse, {16.06f, 1, 9.06f}},
                      PointCase{"OnACorner", kHouse, {-0.06f, -0.06f, -0.06f}},
                      PointCase{"OnTheFarCorner", kHouse, {16.06f, 5.9f, 9.06f}},
                      PointCase{"OnTheFloorBetweenStoreys", kHouse, {8, 2.94f, 9.06f}},
                      PointCase{"JustOutside", kHouse, {-0.0601f, 1, 4}},
                      PointCase{"FarOutside", kHouse, {-50, 1, 200}},
                      PointCase{"FullCell", crowd(RoomGrid::kSlots), {0, 1, 0}},
                      PointCase{"OneOverFull", crowd(RoomGrid::kSlots + 1), {0, 1, 0}},
                      PointCase{"Crowded", crowd(20), {0, 1, 0}},
                      PointCase{"CrowdedEdge", crowd(20), {1.9f, 1, 1}},
                      PointCase{"ThirtyTwoFirst", row_of_32(), {0, 0, 0}},
                      PointCase{"ThirtyTwoOverlap", row_of_32(), {16.1f, 1, 1}},
                      PointCase{"ThirtyTwoLast", row_of_32(), {32.25f, 3, 2}},
                      PointCase{"FarApartWest", kFarApart, {-396, 1, 3}},
                      PointCase{"FarApartEast", kFarApart, {396.5f, 1, 0.5f}},
                      PointCase{"NoRooms", {}, {0, 0, 0}}),
    [](const ::testing::TestParamInfo<PointCase>& i) { return i.param.name; });

TEST(RoomGrid, ListsOnlyTheRoomsNearby) {
    const RoomGrid grid(kHouse);
    EXPECT_EQ(grid.rooms_at({3, 1, 4}), (std::vector<int>{0, 2}));
    EXPECT_EQ(grid.rooms_at({13, 1, 4}), (std::vector<int>{1, 2}));
    EXPECT_TRUE(grid.rooms_at({-5, 1, 4}).empty()) << "off the plan, no lamp is tested";
}

TEST(RoomGrid, ACellTooCrowdedTestsEveryRoom) {
    std::vector<int> every(20);
    std::iota(every.begin(), every.end(), 0);
    EXPECT_EQ(RoomGrid(crowd(20)).rooms_at({0, 1, 0}), every);
}

} // namespace
