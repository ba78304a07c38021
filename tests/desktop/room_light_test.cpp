// How rooms are lit and where patches of shadow go, from a small house built in the test.
#include "DesktopFixture.h"
#include "app/desktop/render/ContactShadows.h"
#include "app/desktop/render/RoomLights.h"
#include "app/desktop/render/SceneShapes.h"

namespace desktop_testing {
namespace {

using desktop::ContactShadows;
using desktop::RoomLights;

// Positions are centres, so a slab's top is y plus half its height: Room's is at 0, Upstairs' at
// 3. The roof spans x 0 to 10, while the balcony starts at 13.5 with nothing above it.
const char* kScene = R"({"objects": [
  {"name": "Floors", "children": [
    {"name": "Room", "position": [5, -0.1, 5], "components": [{"class": "Shape", "size": [10, 0.2, 10]}]},
    {"name": "Upstairs", "position": [5, 2.9, 5], "components": [{"class": "Shape", "size": [10, 0.2, 10]}]},
    {"name": "Balcony", "position": [15, 2.9, 5], "components": [{"class": "Shape", "size": [3, 0.2, 2]}]}]},
  {"name": "Roof", "position": [5, 6.1, 5], "components": [{"class": "Shape", "size": [10, 0.2, 10]}]},
  {"name": "Walls", "children": [
    {"name": "Wall", "position": [0, 1.5, 5], "components": [{"class": "Shape", "size": [0.2, 3, 10]}]}]},
  {"name": "Chair", "position": [2, 0.45, 2], "components": [{"class": "Shape", "size": [0.5, 0.9, 0.5]}]},
  {"name": "TableTop", "position": [6, 0.75, 6], "components": [{"class": "Shape", "size": [1.6, 0.05, 0.9]}]},
  {"name": "Shelf", "position": [8, 1.8, 8], "components": [{"class": "Shape", "size": [1, 0.05, 0.3]}]},
  {"name": "Lamp", "position": [3, 3.3, 3], "components": [{"class": "Shape", "mesh": "sphere", "size": [0.4, 0.4, 0.4]}]}
]})";

TEST_F(DesktopFixture, EveryFloorUnderACeilingLightsItsOwnStoreyOnly) {
    load(kScene);
    const auto lights = RoomLights::of(engine_->scene());
    // The count is asserted before indexing; the lower room is expected first, as in the scene.
    ASSERT_EQ(lights.size(), 2u) << "the balcony is in the open";
    const auto& down = lights[0];
    const auto& up = lights[1];
    // Measured from 3, the top of the Upstairs slab, not from its underside at 2.8.
    EXPECT_NEAR(down.lamp.y, 3 - RoomLights::kLampBelowCeiling, 1e-4f);
    EXPECT_NEAR(down.lamp.x, 5, 1e-4f);
    // The upper floor's top belongs to the upper room alone: no two lamps on one surface.
    EXPECT_LT(down.hi.y, 3.0f);
    // The upper box dips below 3 to take in the floor its lamp lights, while the lower box stops
    // short of it.
    EXPECT_LT(up.lo.y, 3.0f);
    EXPECT_GT(up.hi.y, 5.5f);
}

TEST_F(DesktopFixture, ShadowsLieUnderWhatStandsOnOrJustOverAFloor) {
    load(kScene);
    desktop::SceneShapes shapes;
    // reset() collects the scene's shapes, so it must come before still() is read.
    shapes.reset(engine_->scene());
    const auto prints = ContactShadows::footprints(shapes.still());
    std::map<std::string, desktop::Footprint> by_x;
    // The shelf's underside is at 1.775, too high to leave a patch. The wall reaches the floor but
    // gets none either.
    ASSERT_EQ(prints.size(), 3u) << "the chair, the table top and the lamp upstairs";
    for (const auto& f : prints) {
        // A footprint is recognised by the middle of its x range: 2 is the chair, 6 the table top,
        // and what remains must be the lamp.
        const float x = (f.lo.x + f.hi.x) / 2;
        if (std::abs(x - 2) < 1e-3f) {
            EXPECT_EQ(f.layers, ContactShadows::kLayers) << "the chair stands on the floor";
            EXPECT_NEAR(f.floor_y, 0, 1e-4f);
        } else if (std::abs(x - 6) < 1e-3f) {
            // Its underside is 0.725 above the floor, and the gap costs it layers; the chair's
            // underside is at 0, so it gets them all.
            EXPECT_LT(f.layers, ContactShadows::kLayers) << "the table top is held over it";
        } else {
            // The sphere's lowest point is 3.3 - 0.2 = 3.1, just above the upper floor, so the
            // patch goes there and not on the ground floor.
            EXPECT_NEAR(f.floor_y, 3, 1e-4f) << "the lamp is over the upper floor";
            EXPECT_TRUE(f.round);
        }
    }
    std::vector<desktop::Vertex> v;
    // add() appends vertices to the list. They must lie strictly above the floor, since surfaces
    // at the same depth flicker through each other.
    ContactShadows::add(v, prints[0]);
    ASSERT_FALSE(v.empty());
    for (const auto& p : v)
        EXPECT_GT(p.position.y, prints[0].floor_y) << "over the floor, never in it";
}

// A cake on a table: its patch lies on the table top, none on the floor under the table
// where nothing stands.
TEST_F(DesktopFixture, WhatStandsOnATableShadowsTheTableTopNotTheFloorBelow) {
    // Children are placed relative to Table. The top spans y 0.7 to 0.75, the leg 0 to 0.7, and
    // the cake's underside is at 0.85 - 0.1 = 0.75, exactly on the table top.
    load(R"({"objects": [
      {"name": "Floors", "children": [
        {"name": "Room", "position": [5, -0.1, 5], "components": [{"class": "Shape", "size": [10, 0.2, 10]}]}]},
      {"name": "Table", "position": [5, 0, 5], "children": [
        {"name": "Top", "position": [0, 0.725, 0], "components": [{"class": "Shape", "size": [2, 0.05, 1]}]},
        {"name": "Leg", "position": [0.9, 0.35, 0.4], "components": [{"class": "Shape", "size": [0.06, 0.7, 0.06]}]}]},
      {"name": "Cake", "position": [5, 0.85, 5], "components": [{"class": "Shape", "mesh": "cylinder", "size": [0.3, 0.2, 0.3]}]}
    ]})");
    desktop::SceneShapes shapes;
    shapes.reset(engine_->scene());
    // Each footprint adds to one of these: on_floor when its floor height is about 0, on_top
    // otherwise.
    int on_floor = 0, on_top = 0;
    for (const auto& f : ContactShadows::footprints(shapes.still())) {
        // The cake is the one cylinder here; the table's parts are boxes.
        if (f.round) {
            EXPECT_NEAR(f.floor_y, 0.75f, 1e-4f) << "the cake's patch is on the table top";
        }
        (std::abs(f.floor_y) < 1e-4f ? on_floor : on_top) += 1;
    }
    EXPECT_EQ(on_top, 1) << "the cake";
    EXPECT_EQ(on_floor, 2) << "the table top and its leg, on the floor";
}

} // namespace
} // namespace desktop_testing
