/*
 * Checks how SceneShapes sorts a scene's shapes into still ones, merged into one vertex list per
 * colour, and ones drawn singly as movers or figures. The fixture loads one small scene and hands
 * it to reset(), so each test starts from a fresh sorting. A test then hides, moves or recolours
 * an object, calls refresh() and reads the lists again. The result of refresh() is tested too:
 * true when the still lists had to be rebuilt, false when they still hold.
 */
#include "DesktopFixture.h"
#include "app/desktop/render/SceneShapes.h"
#include "engine/scene/Shape.h"

namespace desktop_testing {
namespace {

using desktop::SceneShapes;

// Ten shapes: six still, three that move (under an Animator, under the Player, tagged as a star)
// and one figure. teacher_pillar is the near miss: a capsule with a similar name but no Animator,
// so it counts as still.
const char* kScene = R"({"objects": [
  {"name": "House", "children": [
    {"name": "Floor", "components": [{"class": "Shape", "size": [10, 0.1, 10], "colour": [0.6, 0.4, 0.3, 1]}]},
    {"name": "WallA", "position": [0, 1, 5], "components": [{"class": "Shape", "size": [10, 2, 0.2], "colour": [0.9, 0.9, 0.8, 1]}]},
    {"name": "WallB", "position": [0, 1, -5], "components": [{"class": "Shape", "size": [10, 2, 0.2], "colour": [0.9, 0.9, 0.8, 1]}]},
    {"name": "Glass", "position": [2, 1, 5], "components": [{"class": "Shape", "size": [1, 1, 0.05], "colour": [0.7, 0.8, 1, 0.4]}]},
    {"name": "door", "components": [{"class": "Animator", "clip": "door"}],
     "children": [{"name": "panel", "components": [{"class": "Shape", "size": [1, 2, 0.1]}]}]}]},
  {"name": "Levels", "children": [
    {"name": "mouse_trap", "components": [{"class": "Shape", "size": [0.2, 0.05, 0.1]}]},
    {"name": "star", "tag": "stars", "children": [{"name": "look", "components": [{"class": "Shape", "mesh": "sphere"}]}]},
    {"name": "seated_teacher", "components": [{"class": "Animator"}, {"class": "Shape", "mesh": "capsule", "size": [0.5, 1.7, 0.5]}]},
    {"name": "teacher_pillar", "components": [{"class": "Shape", "mesh": "capsule"}]}]},
  {"name": "Player", "tag": "Player", "components": [{"class": "CharacterMotor"}],
   "children": [{"name": "Eye", "components": [{"class": "Camera"}],
     "children": [{"name": "hand", "components": [{"class": "Shape", "size": [0.1, 0.1, 0.2]}]}]}]}
]})";

struct SceneShapesTest : DesktopFixture {
    SceneShapes shapes;
    void SetUp() override {
        DesktopFixture::SetUp();
        load(kScene);
        shapes.reset(engine_->scene());
    }
    std::vector<std::string> names(const std::vector<const engine::Shape*>& list) {
        std::vector<std::string> out;
        for (auto* s : list)
            out.push_back(s->object().name());
        // Sorted so that the expectations don't depend on the order in which the scene is walked.
        std::sort(out.begin(), out.end());
        return out;
    }
    std::size_t still_vertices() const {
        std::size_t n = 0;
        for (auto& b : shapes.batches())
            n += b.vertices.size();
        return n;
    }
};

TEST_F(SceneShapesTest, StillShapesMergeByColour) {
    // Six still shapes give four colours: the walls share one, and mouse_trap and teacher_pillar
    // name none, so both fall into the default.
    ASSERT_EQ(shapes.batches().size(), 4u) << "floor, walls, glass, default grey";
    std::size_t walls = 0;
    for (auto& b : shapes.batches())
        if (b.colour == glm::vec4(0.9f, 0.9f, 0.8f, 1)) walls = b.vertices.size();
    // A box is 6 faces of 2 triangles with 3 vertices each, 36 in all, so two walls make 72.
    EXPECT_EQ(walls, 72u) << "two walls, one list";
    EXPECT_EQ(shapes.still_count(), 6u);
}

TEST_F(SceneShapesTest, MoversFiguresAndStarsAreDrawnOnTheirOwn) {
    EXPECT_EQ(names(shapes.moving()), (std::vector<std::string>{"hand", "look", "panel"}));
    EXPECT_EQ(names(shapes.figures()), (std::vector<std::string>{"seated_teacher"}))
        << "only an animated capsule named like her is a figure";
}

TEST_F(SceneShapesTest, NothingChangedNothingRebuilt) {
    EXPECT_FALSE(shapes.refresh());
    frames(3);
    EXPECT_FALSE(shapes.refresh());
}

TEST_F(SceneShapesTest, HidingAndShowingAStillShapeRebuilds) {
    const std::size_t before = still_vertices();
    at("/Levels/mouse_trap").set_active(false);
    EXPECT_TRUE(shapes.refresh());
    // mouse_trap is one box, hence 36 vertices fewer.
    EXPECT_EQ(still_vertices(), before - 36);
    at("/Levels/mouse_trap").set_active(true);
    EXPECT_TRUE(shapes.refresh());
    EXPECT_EQ(still_vertices(), before);
}

TEST_F(SceneShapesTest, AStillShapeThatMovesIsDrawnOnItsOwnFromThenOn) {
    const std::size_t before = still_vertices();
    engine::SceneObject& trap = at("/Levels/mouse_trap");
    trap.set_local_position(trap.local_position() + glm::vec3(0, 0.5f, 0));
    EXPECT_TRUE(shapes.refresh());
    EXPECT_EQ(still_vertices(), before - 36);
    EXPECT_EQ(names(shapes.moving()),
              (std::vector<std::string>{"hand", "look", "mouse_trap", "panel"}));
    // The trap has already left the still lists, so its new place costs no second rebuild.
    EXPECT_FALSE(shapes.refresh());
}

TEST_F(SceneShapesTest, ARecolouredStillShapeRebuilds) {
    at("/House/Floor").get<engine::Shape>()->colour = {1, 0, 0, 1};
    EXPECT_TRUE(shapes.refresh());
    bool red = false;
    for (auto& b : shapes.batches())
        red = red || b.colour == glm::vec4(1, 0, 0, 1);
    EXPECT_TRUE(red);
}

TEST_F(SceneShapesTest, HiddenMoversAndFiguresAreLeftOut) {
    // Hiding the Player hides the hand two levels below it. No refresh() comes before the checks:
    // moving() and figures() must leave hidden objects out by themselves.
    at("/Player").set_active(false);
    at("/Levels/seated_teacher").set_active(false);
    EXPECT_EQ(names(shapes.moving()), (std::vector<std::string>{"look", "panel"}));
    EXPECT_TRUE(shapes.figures().empty());
}

} // namespace
} // namespace desktop_testing
