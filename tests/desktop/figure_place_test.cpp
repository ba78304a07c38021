// A walker that sits down beside a chair is drawn on its seat, and what she holds goes with
// her; standing, or with no seat near, she is drawn where she stands.
#include "DesktopFixture.h"
#include "app/desktop/render/FigurePlace.h"
#include "app/desktop/render/HeldProps.h"
#include "engine/animation/Animator.h"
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
