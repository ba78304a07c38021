// A walker that sits down beside a chair is drawn on its seat, and what she holds goes with
// her; standing, or with no seat near, she is drawn where she stands. On the house itself, the
// chilli ending's teacher sits on her dining chair.
#include "DesktopFixture.h"
#include "app/desktop/render/CameraView.h"
#include "app/desktop/render/FigurePlace.h"
#include "app/desktop/render/FigurePose.h"
#include "app/desktop/render/HeldProps.h"
#include "app/playtest/PlaytestParser.h"
#include "app/playtest/PlaytestRunner.h"
#include "app/session/Session.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Shape.h"

#include <glm/geometric.hpp>

namespace desktop_testing {
namespace {

using desktop::FigurePlace;

// A chair whose seat spans x 1.775..2.225, z 2.775..3.225, on the floor at y 0; a sofa seat
// 1.8 m long; the teacher with a cup.
constexpr const char* kRoom = R"({"objects": [
  {"name": "House", "children": [
    {"name": "Chair", "position": [2, 0, 3], "children": [
      {"name": "Seat", "position": [0, 0.225, 0], "components": [
        {"class": "Shape", "size": [0.45, 0.45, 0.45]}]}]},
    {"name": "Sofa", "position": [6, 0, 3], "children": [
      {"name": "Seat", "position": [0, 0.225, 0], "components": [
        {"class": "Shape", "size": [1.8, 0.45, 0.8]}]}]}]},
  {"name": "teacher", "position": [2.6, 0.05, 3], "components": [
    {"class": "Shape", "mesh": "capsule", "size": [0.5, 1.7, 0.5], "center": [0, 0.85, 0]},
    {"class": "Animator"}],
   "children": [{"name": "cup", "position": [0.2, 1, 0.3], "components": [{"class": "Shape"}]}]}
]})";

struct FigurePlaceTest : DesktopFixture {
    void SetUp() override {
        DesktopFixture::SetUp();
        load(kRoom);
    }
    const engine::Shape& her() { return *at("/teacher").get<engine::Shape>(); }
    void sit(bool on) { at("/teacher").get<engine::Animator>()->set_bool("is_sit_on_chair", on); }
    glm::vec3 drawn() { return FigurePlace::world(her())[3]; }
};

TEST_F(FigurePlaceTest, SeatedBesideAChairSheIsDrawnOnItsSeatWithWhatSheHolds) {
    const glm::vec3 hand_standing = desktop::HeldProps::hand(her(), 0);
    sit(true);
    EXPECT_NEAR(drawn().x, 2.025f, 1e-4f) << "0.2 m in from the seat's edge nearest her";
    EXPECT_NEAR(drawn().z, 3.0f, 1e-4f);
    EXPECT_NEAR(drawn().y, 0.05f, 1e-4f) << "the pose sets her height, not the seat";
    const glm::vec3 hand = desktop::HeldProps::hand(her(), 0);
    const glm::vec3 cup = (*desktop::HeldProps::world(at("/teacher/cup"), 0))[3];
    EXPECT_LT(glm::distance(cup, hand), 1e-4f) << "the cup is in the hand she is drawn with";
    EXPECT_GT(glm::distance(hand, hand_standing), 0.3f);
}

// The seated teachers of the endings carry no flag: their names say they sit.
TEST_F(FigurePlaceTest, ASeatedTeacherSitsOnTheSeatWithoutAFlag) {
    load(R"({"objects": [
      {"name": "House", "children": [{"name": "Chair", "position": [2, 0, 3], "children": [
        {"name": "Seat", "position": [0, 0.225, 0], "components": [
          {"class": "Shape", "size": [0.45, 0.45, 0.45]}]}]}]},
      {"name": "seated_teacher", "position": [2, 0, 3.5], "components": [
        {"class": "Shape", "mesh": "capsule", "size": [0.5, 1.2, 0.5], "center": [0, 0.6, 0]},
        {"class": "Animator"}]}]})");
    const glm::vec3 drawn = FigurePlace::world(*at("/seated_teacher").get<engine::Shape>())[3];
    EXPECT_NEAR(drawn.z, 3.025f, 1e-4f);
}

// A cushion on the seat where she sits (the pillow over the pin) is under her, never through
// her: she sits on its top; one beside her on the seat, or one on the floor, moves nothing.
TEST_F(FigurePlaceTest, SheSitsOnACushionOnHerSeat) {
    load(R"({"objects": [
      {"name": "House", "children": [{"name": "Sofa", "position": [6, 0, 3], "children": [
        {"name": "Seat", "position": [0, 0.225, 0], "components": [
          {"class": "Shape", "size": [1.8, 0.45, 0.8]}]}]}]},
      {"name": "pillow", "position": [5.6, 0.5, 3.0], "components": [
        {"class": "Shape", "size": [0.5, 0.1, 0.5]}]},
      {"name": "far_pillow", "position": [6.6, 0.5, 3.0], "components": [
        {"class": "Shape", "size": [0.3, 0.1, 0.3]}]},
      {"name": "teacher", "position": [5.6, 0.05, 3.1], "components": [
        {"class": "Shape", "mesh": "capsule", "size": [0.5, 1.7, 0.5], "center": [0, 0.85, 0]},
        {"class": "Animator"}]}]})");
    sit(true);
    // Her pelvis, seated, is 0.23 of her height over her feet: 0.441 m; the pillow's top 0.55.
    EXPECT_NEAR(drawn().y, 0.05f + (0.55f - 0.441f), 1e-3f);
    at("/pillow").set_active(false);
    EXPECT_NEAR(drawn().y, 0.05f, 1e-4f) << "the pillow beside her on the sofa lifts nothing";
}

TEST_F(FigurePlaceTest, StandingOrFarFromASeatOrAlreadyOnOneSheStaysWhereSheIs) {
    EXPECT_EQ(drawn(), glm::vec3(2.6f, 0.05f, 3)) << "standing";
    sit(true);
    at("/teacher").set_position({2, 0.05f, 5});
    EXPECT_EQ(drawn(), glm::vec3(2, 0.05f, 5)) << "no seat within reach";
    at("/teacher").set_position({5.6f, 0.05f, 3.1f});
    EXPECT_EQ(drawn(), glm::vec3(5.6f, 0.05f, 3.1f)) << "on the sofa, wherever along it";
    at("/teacher").set_position({2.6f, 3.05f, 3});
    EXPECT_EQ(drawn(), glm::vec3(2.6f, 3.05f, 3)) << "the chair is on the floor below";
}

} // namespace
} // namespace desktop_testing

namespace {

using desktop::FigurePlace;

// Mode 2 level 2's ending on the real scene: her walker stops behind the dining chair, between
// it and the next, and sits there. She is drawn on that chair's seat, facing the table, her
// pelvis on its top: not standing between the chairs.
TEST(FigurePlaceOnTheHouse, TheChilliEndingSeatsHerOnTheDiningChair) {
    auto engine = desktop_testing::game_engine();
    engine->log().keep_lines(true); // the quest expects log lines
    const app::ParseResult parsed = app::parse_playtest_file(
        std::string(DESKTOP_TEST_DIR) + "/../playtests/quest_m2l2.play", app::default_scenes_dir());
    ASSERT_TRUE(parsed.errors.empty()) << parsed.errors.front();
    int seated = 0;
    const app::ScriptResult r = app::run_script(*engine, parsed.script, 60, [&](engine::Engine& e) {
        const engine::SceneObject* her =
            e.scene().at_path("/FinalCutScenes/M2_l2_finalCutScene/M2l2_final_teacher");
        if (!her || !her->active() || !her->get<engine::Animator>()->get_bool("is_sit_on_chair"))
            return true;
        if (++seated == 1) return true; // her script turns her to the table the frame after
        const engine::SceneObject& seat =
            *e.scene().at_path("/House/First/DiningRoom/ChairN2/Seat");
        const engine::Shape& cushion = *seat.get<engine::Shape>();
        const desktop::WorldBounds b = desktop::world_bounds(seat, cushion.center, cushion.size);
        const engine::Shape& figure = *her->get<engine::Shape>();
        const glm::mat4 m = FigurePlace::world(figure);
        const glm::vec3 drawn = m[3];
        const glm::vec3 walker = her->position();
        EXPECT_FALSE(walker.z > b.lo.z && walker.z < b.hi.z) << "the walker stops off the seat";
        EXPECT_GT(drawn.x, b.lo.x + 0.1f);
        EXPECT_LT(drawn.x, b.hi.x - 0.1f);
        EXPECT_GT(drawn.z, b.lo.z + 0.1f);
        EXPECT_LT(drawn.z, b.hi.z - 0.1f);
        const glm::vec3 ahead = m * glm::vec4(0, 0, 1, 0);
        EXPECT_LT(ahead.z, -0.9f) << "facing the table";
        // Seated, her pelvis (her hips' height as the pose puts them) on the seat's top.
        const desktop::FigureFlags flags = desktop::FigureFlags::of(*her->get<engine::Animator>());
        EXPECT_TRUE(flags.sit);
        float hips = 0;
        for (const desktop::FigurePart& part :
             desktop::FigurePose::parts(flags, figure.center, figure.size, {1, 1, 1}, 0))
            if (std::string(part.name) == "skirt") hips = (m * part.transform[3]).y;
        EXPECT_NEAR(hips, b.hi.y, 0.08f);
        return true;
    });
    ASSERT_TRUE(r.passed) << r.line << ": " << r.message;
    EXPECT_GT(seated, 60);
}

} // namespace
