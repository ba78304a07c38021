#include "app/desktop/render/FigurePose.h"

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/navigation/NavAgent.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <numbers>

namespace desktop {
namespace {

constexpr glm::vec3 kSkin = {0.93f, 0.76f, 0.62f};
constexpr glm::vec3 kHair = {0.25f, 0.15f, 0.1f};
constexpr glm::vec3 kLegs = {0.2f, 0.2f, 0.28f};
constexpr glm::vec3 kEyeWhite = {0.97f, 0.97f, 0.95f};
constexpr glm::vec3 kPupil = {0.12f, 0.1f, 0.1f};
constexpr glm::vec3 kLips = {0.7f, 0.3f, 0.32f};
constexpr float kArrived = 0.05f; // an agent this near the end of its path stands

// Turns about the x axis: positive tips the top forward (+z), and a hanging limb back.
glm::mat4 tip(const glm::mat4& m, float degrees) {
    return glm::rotate(m, glm::radians(degrees), glm::vec3(1, 0, 0));
}

struct Limb {
    float upper, lower;         // angles in degrees; negative lifts a hanging limb forward
    float upper_len, lower_len; // lengths
};

} // namespace

FigureFlags FigureFlags::of(const engine::Animator& a) {
    FigureFlags f;
    // The cut scenes' walkers raise no flag to walk: a figure whose agent is on its way walks.
    const auto* agent = a.object().get<engine::NavAgent>();
    const bool on_its_way = agent && agent->is_live() && agent->has_path() && agent->speed > 0 &&
                            agent->remaining_distance() > kArrived;
    f.walk = a.get_bool("is_walk") || on_its_way;
    f.run = a.get_bool("is_run");
    // The teacher scripts name their poses in their own words.
    f.seated = a.object().name().find("seated") != std::string::npos;
    f.sit = f.seated || a.get_bool("is_sit") || a.get_bool("is_sit_on_chair");
    f.pick = a.get_bool("is_pick");
    f.drink = a.get_bool("is_drink") || a.get_bool("is_drink2");
    f.cry = a.get_bool("is_cry");
    f.vomit = a.get_bool("is_vomit") || a.get_bool("is_drink3");
    f.trap = a.get_bool("is_trap");
    f.attack = a.get_bool("is_attack");
    // The teaser's reactions to a poke.
    f.belly = a.get_bool("isBelly");
    f.head_hit = a.get_bool("isHeadHit");
    return f;
}

std::vector<FigurePart> FigurePose::parts(const FigureFlags& f, glm::vec3 center, glm::vec3 size,
                                          glm::vec3 colour, double seconds) {
    // Seated, the top of her head is this share of her standing height.
    constexpr float kSeatedShare = 0.72f;
    const float h = f.seated ? size.y / kSeatedShare : size.y, w = std::min(size.x, size.z);
    const float leg_len = 0.46f * h, torso_len = 0.32f * h, head = 0.14f * h;
    const float arm_len = 0.36f * h, limb = 0.22f * w;
    const float tau = 2.0f * std::numbers::pi_v<float>;
    const float t = static_cast<float>(seconds);

    // Walking and running swing the limbs; the rest are held poses.
    float swing = 0;
    if (f.run)
        swing = 40.0f * std::sin(tau * 2.2f * t);
    else if (f.walk)
        swing = 25.0f * std::sin(tau * 1.4f * t);

    float hip = leg_len, bend = 0, nod = 0;
    Limb left_leg{swing, 0, leg_len / 2, leg_len / 2},
        right_leg{-swing, 0, leg_len / 2, leg_len / 2};
    Limb left_arm{-swing, 0, arm_len / 2, arm_len / 2},
        right_arm{swing, 0, arm_len / 2, arm_len / 2};
    if (f.run) left_arm.lower = right_arm.lower = -60;
    if (f.sit) {
        hip = leg_len / 2; // on a seat at knee height
        left_leg = right_leg = {-90, 90, leg_len / 2, leg_len / 2};
        left_arm = right_arm = {-40, -40, arm_len / 2, arm_len / 2};
    }
    if (f.pick && (f.walk || f.run)) {
        // Walking on with what she picked up: upright, carrying it before her.
        left_arm = right_arm = {-20, -70, arm_len / 2, arm_len / 2};
    } else if (f.pick) {
        bend = 60;
        left_arm = right_arm = {-30, 0, arm_len / 2, arm_len / 2};
        left_leg.upper = right_leg.upper = -20;
        left_leg.lower = right_leg.lower = 30;
        hip *= 0.9f;
    }
    if (f.vomit) {
        bend = 45;
        nod = 30;
        left_arm = right_arm = {-20, -20, arm_len / 2, arm_len / 2};
    }
    if (f.drink) right_arm = {-60, -110, arm_len / 2, arm_len / 2};
    if (f.cry) {
        nod = 20 + 4.0f * std::sin(tau * 3.0f * t); // sobbing
        left_arm = right_arm = {-55, -125, arm_len / 2, arm_len / 2};
    }
    if (f.trap) { // a hand caught and shaken
        right_arm = {-150 + 15.0f * std::sin(tau * 4.0f * t), -20, arm_len / 2, arm_len / 2};
        nod = -10;
    }
    if (f.attack)
        right_arm = {-160 + 60.0f * std::sin(tau * 2.0f * t), 0, arm_len / 2, arm_len / 2};
    if (f.belly) { // doubled up, hands on the belly
        bend = 35;
        left_arm = right_arm = {-35, -95, arm_len / 2, arm_len / 2};
    }
    if (f.head_hit) { // the head thrown back, a hand to it
        nod = -30;
        right_arm = {-165, -40, arm_len / 2, arm_len / 2};
    }

    std::vector<FigurePart> out;
    const auto box = [&](const glm::mat4& m, glm::vec3 s, glm::vec3 c, const char* name,
                         const char* mesh = "box") {
        out.push_back({mesh, glm::scale(m, s), c, name});
    };

    const glm::mat4 feet = glm::translate(glm::mat4(1), center - glm::vec3(0, size.y / 2, 0));
    const glm::mat4 pelvis = glm::translate(feet, {0, hip, 0});
    const glm::mat4 spine = tip(pelvis, bend);
    box(glm::translate(spine, {0, torso_len / 2, 0}), {w * 0.8f, torso_len, w * 0.5f}, colour,
        "body");
    const glm::mat4 neck = tip(glm::translate(spine, {0, torso_len, 0}), nod);
    box(glm::translate(neck, {0, head * 0.6f, 0}), glm::vec3(head), kSkin, "head", "sphere");
    box(glm::translate(neck, {0, head * 0.85f, -head * 0.12f}), {head * 1.02f, head * 0.5f, head},
        kHair, "hair", "sphere");
    // A face on the front (+z) of the head: eyes with their pupils, brows, a nose, a mouth.
    const glm::mat4 face = glm::translate(neck, {0, head * 0.6f, 0});
    for (float side : {-1.0f, 1.0f}) {
        const char* eye = side < 0 ? "left_eye" : "right_eye";
        box(glm::translate(face, {side * head * 0.19f, head * 0.08f, head * 0.4f}),
            glm::vec3(head * 0.2f, head * 0.16f, head * 0.12f), kEyeWhite, eye, "sphere");
        box(glm::translate(face, {side * head * 0.19f, head * 0.07f, head * 0.46f}),
            glm::vec3(head * 0.09f), kPupil, "pupil", "sphere");
        box(glm::translate(face, {side * head * 0.19f, head * 0.2f, head * 0.43f}),
            {head * 0.22f, head * 0.04f, head * 0.06f}, kHair, "brow");
    }
    box(glm::translate(face, {0, -head * 0.04f, head * 0.5f}),
        {head * 0.1f, head * 0.16f, head * 0.1f}, kSkin * 0.92f, "nose");
    box(glm::translate(face, {0, -head * 0.22f, head * 0.42f}),
        {head * 0.28f, head * 0.05f, head * 0.06f}, kLips, "mouth");

    // A limb hangs from its joint: upper part, then the lower part from its end.
    const auto limb_parts = [&](const glm::mat4& joint, const Limb& l, glm::vec3 c_upper,
                                glm::vec3 c_lower, const char* name_end) {
        const glm::mat4 upper = tip(joint, l.upper);
        box(glm::translate(upper, {0, -l.upper_len / 2, 0}), {limb, l.upper_len, limb}, c_upper,
            "limb");
        const glm::mat4 lower = tip(glm::translate(upper, {0, -l.upper_len, 0}), l.lower);
        box(glm::translate(lower, {0, -l.lower_len / 2, 0}),
            {limb * 0.9f, l.lower_len, limb * 0.9f}, c_lower, "limb");
        box(glm::translate(lower, {0, -l.lower_len, 0}), glm::vec3(limb * 1.2f), c_lower, name_end,
            "sphere");
    };
    const float shoulder = w * 0.4f + limb / 2, hip_side = w * 0.2f;
    limb_parts(glm::translate(spine, {-shoulder, torso_len * 0.95f, 0}), left_arm, colour, kSkin,
               "left_hand");
    limb_parts(glm::translate(spine, {shoulder, torso_len * 0.95f, 0}), right_arm, colour, kSkin,
               "right_hand");
    limb_parts(glm::translate(pelvis, {-hip_side, 0, 0}), left_leg, kLegs, kLegs, "left_foot");
    limb_parts(glm::translate(pelvis, {hip_side, 0, 0}), right_leg, kLegs, kLegs, "right_foot");
    return out;
}

} // namespace desktop
