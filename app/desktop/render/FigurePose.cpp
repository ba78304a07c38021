#include "app/desktop/render/FigurePose.h"

#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/navigation/NavAgent.h"
#include "engine/scene/Scene.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <numbers>

namespace desktop {
namespace {

constexpr glm::vec3 kSkin = {0.93f, 0.76f, 0.62f};
constexpr glm::vec3 kHair = {0.25f, 0.15f, 0.1f};
constexpr glm::vec3 kEyeWhite = {0.97f, 0.97f, 0.95f};
constexpr glm::vec3 kPupil = {0.12f, 0.1f, 0.1f};
constexpr glm::vec3 kLips = {0.7f, 0.3f, 0.32f};
constexpr glm::vec3 kMouth = {0.35f, 0.08f, 0.1f};
constexpr glm::vec3 kRims = {0.12f, 0.1f, 0.1f};
constexpr glm::vec3 kTears = {0.6f, 0.8f, 0.98f};
constexpr glm::vec3 kFlush = {0.9f, 0.35f, 0.3f};
constexpr glm::vec3 kTongue = {0.85f, 0.3f, 0.35f};
constexpr glm::vec3 kSkirt = {0.16f, 0.16f, 0.3f};
constexpr glm::vec3 kTights = {0.3f, 0.24f, 0.24f};
constexpr glm::vec3 kShoes = {0.12f, 0.08f, 0.07f};
constexpr glm::vec3 kShorts = {0.25f, 0.3f, 0.5f};
constexpr glm::vec3 kCap = {0.85f, 0.2f, 0.15f};
constexpr glm::vec3 kBackpack = {0.95f, 0.65f, 0.15f};
constexpr float kStartle = 1.8f;  // metres: sparks this near make her start
constexpr float kArrived = 0.05f; // an agent this near the end of its path stands

// Turns about the x axis: positive tips the top forward (+z), and a hanging limb back.
glm::mat4 tip(const glm::mat4& m, float degrees) {
    return glm::rotate(m, glm::radians(degrees), glm::vec3(1, 0, 0));
}

struct Limb {
    float upper, lower;         // angles in degrees; negative lifts a hanging limb forward
    float upper_len, lower_len; // lengths
    float inward = 0; // degrees about the vertical: a limb reaching forward swings to her middle
};

// Seated, she starts at sparks bursting beside her (the cake's sparkler) and at the spider
// she finds in her hand.
bool startled(const engine::SceneObject& her) {
    for (const engine::SceneObject* c : her.children())
        if (c->active() && c->name().find("spider") != std::string::npos) return true;
    for (const engine::Behaviour* b : her.scene().behaviours()) {
        const auto* p = dynamic_cast<const engine::ParticleSystem*>(b);
        if (p && p->playing() && p->is_live() &&
            glm::distance(p->object().position(), her.position()) < kStartle)
            return true;
    }
    return false;
}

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
    const std::string& name = a.object().name();
    f.holding = name == "madam_holding";
    f.child = name == "caught_kid";
    // The endings' scripts cry with the flag the intros pick up a dish with.
    const engine::SceneObject* root = &a.object();
    while (root->parent())
        root = root->parent();
    if (f.pick && (root->name() == "FinalCutScenes" || root->name() == "M3FinalCutScenes")) {
        f.pick = false;
        f.cry = true;
    }
    // The endings' reactions, which the scripts act through their own flags.
    if (name == "m3l1_final_seated_teacher") f.jump = true;     // sat on the pin
    if (name == "M2l3_final_teacher" && f.cry) f.fallen = true; // slipped on the oil
    if (name == "l3_final_teacher" && f.cry) f.set = true;      // before the broken set
    // Both meals end "sick" in the scripts: the salt makes her cough, the chilli burns.
    if (f.vomit && (name == "l2_final_teacher" || name == "M2l2_final_teacher")) {
        f.vomit = false;
        (name == "l2_final_teacher" ? f.cough : f.hot) = true;
    }
    if (f.sit) f.shock = startled(a.object());
    return f;
}

Face FigurePose::face(const FigureFlags& f) {
    if (f.cry) return Face::sad;
    if (f.vomit || f.trap || f.head_hit || f.belly || f.fallen || f.jump || f.shock || f.cough ||
        f.hot || (f.child && !f.walk))
        return Face::shocked;
    if (f.run || f.attack || f.holding) return Face::angry;
    return Face::calm;
}

std::vector<FigurePart> FigurePose::parts(const FigureFlags& f, glm::vec3 center, glm::vec3 size,
                                          glm::vec3 colour, double seconds) {
    // Seated, the top of her head is this share of her standing height.
    constexpr float kSeatedShare = 0.72f;
    const float h = f.seated ? size.y / kSeatedShare : size.y, w = std::min(size.x, size.z);
    const float leg_len = 0.46f * h, torso_len = 0.32f * h;
    const float head = (f.child ? 0.19f : 0.14f) * h;
    const float arm_len = 0.36f * h, limb = (f.child ? 0.2f : 0.17f) * w;
    const float tau = 2.0f * std::numbers::pi_v<float>;
    const float t = static_cast<float>(seconds);

    // Walking and running swing the limbs; the rest are held poses.
    float swing = 0, bob = 0;
    if (f.run) {
        swing = 40.0f * std::sin(tau * 2.2f * t);
        bob = 0.03f * std::abs(std::sin(tau * 2.2f * t));
    } else if (f.walk) {
        swing = 25.0f * std::sin(tau * 1.4f * t);
        bob = 0.015f * std::abs(std::sin(tau * 1.4f * t));
    }

    float hip = leg_len + bob, bend = 0, nod = 0, lean = 0;
    Limb left_leg{swing, 0, leg_len / 2, leg_len / 2},
        right_leg{-swing, 0, leg_len / 2, leg_len / 2};
    Limb left_arm{-swing, 0, arm_len / 2, arm_len / 2},
        right_arm{swing, 0, arm_len / 2, arm_len / 2};
    if (f.walk && !f.run) left_arm.lower = right_arm.lower = -15; // elbows a little bent
    if (f.run) {
        left_arm.lower = right_arm.lower = -60;
        bend = 12; // leaning into it
    }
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
    if (f.fallen) { // slipped: down on the floor, legs out, leaning back on one hand
        hip = limb;
        left_leg = {-85, 0, leg_len / 2, leg_len / 2};
        right_leg = {-70, 20, leg_len / 2, leg_len / 2};
        bend = -15;
        left_arm = {30, 0, arm_len / 2, arm_len / 2};
    }
    if (f.cry) {
        nod = 20 + 4.0f * std::sin(tau * 3.0f * t); // sobbing
        left_arm = right_arm = {-55, -125, arm_len / 2, arm_len / 2};
        if (f.fallen) left_arm = {30, 0, arm_len / 2, arm_len / 2};
    }
    if (f.jump) { // up with a start, hands flung up, again and again
        const float hop = std::max(0.0f, std::sin(tau * 1.2f * t));
        hip += 0.25f * hop * leg_len;
        lean = -10 * hop;
        left_arm = right_arm = {-150 + 20 * hop, -20, arm_len / 2, arm_len / 2};
    }
    if (f.shock && !f.sit) // a step back, hands up
        left_arm = right_arm = {-120, -40, arm_len / 2, arm_len / 2};
    else if (f.shock) {
        lean = -12;
        left_arm = right_arm = {-110, -50, arm_len / 2, arm_len / 2};
    }
    if (f.trap) { // up off her seat with a start, the caught hand shaken before her face
        const float hop = std::max(0.0f, std::sin(tau * 1.5f * t));
        hip += 0.12f * hop * leg_len;
        lean = -8 * hop;
        right_arm = {-110 + 12.0f * std::sin(tau * 4.0f * t), -35, arm_len / 2, arm_len / 2, 15};
        left_arm = {-75, -55, arm_len / 2, arm_len / 2, 40}; // reaching for it
        nod = -10;
    }
    if (f.cough || f.hot) // the dish held before her, away from her mouth
        right_arm = {-65, -55, arm_len / 2, arm_len / 2};
    if (f.cough) { // a fist at her mouth, doubled up a little by each cough
        const float fit = std::abs(std::sin(tau * 2.5f * t));
        bend = 8 + 14 * fit;
        nod = 6 * fit;
        left_arm = {-50, -125, arm_len / 2, arm_len / 2, 45};
    }
    if (f.hot) // fanning her open mouth, fast
        left_arm = {-60, -110 + 20.0f * std::sin(tau * 4.0f * t), arm_len / 2, arm_len / 2, 35};
    if (f.set) { // her hands to her head, sobbing over it
        left_arm = right_arm = {-140, -120, arm_len / 2, arm_len / 2, -50}; // elbows out
        nod = 8 + 4.0f * std::sin(tau * 3.0f * t);
    }
    if (f.attack)
        right_arm = {-160 + 60.0f * std::sin(tau * 2.0f * t), 0, arm_len / 2, arm_len / 2};
    if (f.holding) { // both hands out on the child's shoulders before her, leaning over
        bend = 10;
        left_arm = right_arm = {-70, -20, arm_len / 2, arm_len / 2};
    }
    if (f.child && !f.walk && !f.run) { // caught: arms flung out to his sides, wriggling
        // Out wide, not up before him: held facing out, his hands would hide his face.
        left_arm = {-60 + 15.0f * std::sin(tau * 2.5f * t), -30, arm_len / 2, arm_len / 2, -65};
        right_arm = {-60 - 15.0f * std::sin(tau * 2.5f * t), -30, arm_len / 2, arm_len / 2, -65};
        lean = -8;
    }
    if (f.belly) { // doubled up, hands on the belly
        bend = 35;
        left_arm = right_arm = {-35, -95, arm_len / 2, arm_len / 2};
    }
    if (f.head_hit) { // the head thrown back, a hand to it
        nod = -30;
        right_arm = {-165, -40, arm_len / 2, arm_len / 2};
    }

    std::vector<FigurePart> out;
    out.reserve(48);
    const auto box = [&](const glm::mat4& m, glm::vec3 s, glm::vec3 c, const char* name,
                         const char* mesh = "box") {
        out.push_back({mesh, glm::scale(m, s), c, name});
    };
    const glm::vec3 hair = f.child ? glm::vec3(0.45f, 0.28f, 0.12f) : kHair;
    const glm::vec3 below = f.child ? kShorts : colour * 0.45f + kSkirt * 0.55f;

    const glm::mat4 feet = glm::translate(glm::mat4(1), center - glm::vec3(0, size.y / 2, 0));
    const glm::mat4 pelvis = tip(glm::translate(feet, {0, hip, 0}), lean);
    const glm::mat4 spine = tip(pelvis, bend);
    // A waist narrower than the shoulders; the child's a plain T-shirt.
    box(glm::translate(spine, {0, torso_len * 0.3f, 0}),
        {w * (f.child ? 0.75f : 0.62f), torso_len * 0.6f, w * 0.42f}, colour * 0.93f, "waist");
    box(glm::translate(spine, {0, torso_len * 0.72f, 0}), {w * 0.8f, torso_len * 0.56f, w * 0.48f},
        colour, "body");
    if (f.child) // the backpack
        box(glm::translate(spine, {0, torso_len * 0.6f, -w * 0.36f}),
            {w * 0.62f, torso_len * 0.7f, w * 0.28f}, kBackpack, "backpack");
    // The skirt, flared, from the waist to the knees (over the thighs when she sits); the
    // child's shorts.
    if (f.sit || f.fallen) {
        box(glm::translate(pelvis, {0, 0.02f, leg_len * 0.2f}),
            {w * 0.74f, 0.12f * h * 0.5f, leg_len * 0.6f}, below, "skirt");
    } else if (f.child) {
        box(glm::translate(pelvis, {0, -0.04f * h, 0}), {w * 0.75f, 0.12f * h, w * 0.44f}, below,
            "shorts");
    } else {
        box(glm::translate(pelvis, {0, -0.05f * h, 0}), {w * 0.68f, 0.12f * h, w * 0.5f}, below,
            "skirt", "cylinder");
        box(glm::translate(pelvis, {0, -0.16f * h, 0}), {w * 0.82f, 0.12f * h, w * 0.62f}, below,
            "skirt", "cylinder");
    }

    const glm::mat4 neck = tip(glm::translate(spine, {0, torso_len, 0}), nod);
    box(glm::translate(neck, {0, head * 0.12f, 0}), {limb * 0.9f, head * 0.3f, limb * 0.9f}, kSkin,
        "neck");
    box(glm::translate(neck, {0, head * 0.6f, 0}), glm::vec3(head), kSkin, "head", "sphere");
    if (f.child) { // a cap with its peak forward
        box(glm::translate(neck, {0, head * 0.88f, -head * 0.02f}),
            {head * 1.05f, head * 0.5f, head * 1.05f}, kCap, "cap", "sphere");
        box(glm::translate(neck, {0, head * 0.86f, head * 0.5f}),
            {head * 0.8f, head * 0.06f, head * 0.42f}, kCap, "peak");
    } else { // hair drawn back into a bun
        box(glm::translate(neck, {0, head * 0.74f, -head * 0.06f}),
            {head * 1.1f, head * 0.9f, head * 1.04f}, hair, "hair", "sphere");
        for (float side : {-1.0f, 1.0f}) // framing the face down to the ears
            box(glm::translate(neck, {side * head * 0.42f, head * 0.58f, -head * 0.06f}),
                {head * 0.3f, head * 0.62f, head * 0.8f}, hair, "hair", "sphere");
        box(glm::translate(neck, {0, head * 1.1f, -head * 0.36f}), glm::vec3(head * 0.5f), hair,
            "bun", "sphere");
    }

    // A face on the front (+z) of the head: eyes with their pupils, brows, a nose, a mouth,
    // and her glasses; the brows and the mouth say what she feels.
    const Face mood = face(f);
    const glm::mat4 face_at = glm::translate(neck, {0, head * 0.6f, 0});
    const float eye_open = mood == Face::shocked ? 1.35f : mood == Face::angry ? 0.75f : 1.0f;
    float brow_y = 0.2f, brow_turn = 0;
    if (mood == Face::shocked) brow_y = 0.27f;
    if (mood == Face::angry) brow_turn = 22; // inner ends down
    if (mood == Face::sad) brow_turn = -18;  // inner ends up
    for (float side : {-1.0f, 1.0f}) {
        const char* eye = side < 0 ? "left_eye" : "right_eye";
        const float x = side * head * 0.19f;
        box(glm::translate(face_at, {x, head * 0.08f, head * 0.4f}),
            glm::vec3(head * 0.2f, head * 0.16f * eye_open, head * 0.12f), kEyeWhite, eye,
            "sphere");
        box(glm::translate(face_at, {x, head * 0.07f, head * 0.46f}), glm::vec3(head * 0.09f),
            kPupil, "pupil", "sphere");
        const glm::mat4 brow =
            glm::rotate(glm::translate(face_at, {x, head * brow_y, head * 0.44f}),
                        glm::radians(brow_turn * side), glm::vec3(0, 0, 1));
        box(brow, {head * 0.24f, head * 0.05f, head * 0.06f}, hair * 0.8f, "brow");
        if (!f.child) { // round-ish rims: above and below each eye, and the outer side
            for (float dy : {0.17f, -0.02f})
                box(glm::translate(face_at, {x, head * dy, head * 0.5f}),
                    {head * 0.3f, head * 0.03f, head * 0.03f}, kRims, "glasses");
            box(glm::translate(face_at, {side * head * 0.34f, head * 0.075f, head * 0.48f}),
                {head * 0.03f, head * 0.19f, head * 0.03f}, kRims, "glasses");
        }
    }
    if (!f.child)
        box(glm::translate(face_at, {0, head * 0.1f, head * 0.51f}),
            {head * 0.09f, head * 0.03f, head * 0.03f}, kRims, "glasses");
    box(glm::translate(face_at, {0, -head * 0.04f, head * 0.5f}),
        {head * 0.1f, head * 0.16f, head * 0.1f}, kSkin * 0.92f, "nose");
    switch (mood) {
    case Face::shocked: // an open mouth
        box(glm::translate(face_at, {0, -head * 0.24f, head * 0.42f}),
            {head * 0.16f, head * 0.14f, head * 0.08f}, kMouth, "mouth", "sphere");
        break;
    case Face::sad: // turned down, the cheeks wet
        box(glm::rotate(glm::translate(face_at, {-head * 0.06f, -head * 0.24f, head * 0.43f}),
                        glm::radians(-20.0f), glm::vec3(0, 0, 1)),
            {head * 0.14f, head * 0.04f, head * 0.05f}, kLips, "mouth");
        box(glm::rotate(glm::translate(face_at, {head * 0.06f, -head * 0.24f, head * 0.43f}),
                        glm::radians(20.0f), glm::vec3(0, 0, 1)),
            {head * 0.14f, head * 0.04f, head * 0.05f}, kLips, "mouth");
        for (float side : {-1.0f, 1.0f})
            box(glm::translate(face_at, {side * head * 0.2f, -head * 0.08f, head * 0.43f}),
                {head * 0.04f, head * 0.14f, head * 0.04f}, kTears, "tear");
        break;
    case Face::angry: // a hard line
        box(glm::translate(face_at, {0, -head * 0.23f, head * 0.42f}),
            {head * 0.32f, head * 0.035f, head * 0.06f}, kMouth, "mouth");
        break;
    case Face::calm:
        box(glm::translate(face_at, {0, -head * 0.22f, head * 0.42f}),
            {head * 0.26f, head * 0.05f, head * 0.06f}, kLips, "mouth");
        break;
    }
    if (f.hot) { // the chilli: flushed cheeks, the tongue out
        for (float side : {-1.0f, 1.0f})
            box(glm::translate(face_at, {side * head * 0.27f, -head * 0.1f, head * 0.4f}),
                {head * 0.16f, head * 0.1f, head * 0.06f}, kFlush, "cheek", "sphere");
        box(glm::translate(face_at, {0, -head * 0.3f, head * 0.46f}),
            {head * 0.1f, head * 0.08f, head * 0.1f}, kTongue, "tongue", "sphere");
    }

    // A limb hangs from its joint: upper part, then the lower part from its end.
    const auto limb_parts = [&](const glm::mat4& joint, const Limb& l, glm::vec3 c_upper,
                                glm::vec3 c_lower, glm::vec3 c_end, const char* name_end,
                                bool foot) {
        const glm::mat4 upper =
            tip(glm::rotate(joint, glm::radians(l.inward), glm::vec3(0, 1, 0)), l.upper);
        box(glm::translate(upper, {0, -l.upper_len / 2, 0}), {limb, l.upper_len, limb}, c_upper,
            "limb");
        const glm::mat4 lower = tip(glm::translate(upper, {0, -l.upper_len, 0}), l.lower);
        box(glm::translate(lower, {0, -l.lower_len / 2, 0}),
            {limb * 0.9f, l.lower_len, limb * 0.9f}, c_lower, "limb");
        if (foot) // a shoe, its toe forward
            box(glm::translate(tip(glm::translate(lower, {0, -l.lower_len, 0}), -l.upper - l.lower),
                               {0, limb * 0.3f, limb * 0.5f}),
                {limb * 1.1f, limb * 0.6f, limb * 2.0f}, c_end, name_end);
        else
            box(glm::translate(lower, {0, -l.lower_len, 0}), glm::vec3(limb * 1.2f), c_end,
                name_end, "sphere");
    };
    const float shoulder = w * 0.4f + limb / 2, hip_side = w * 0.16f;
    // Short sleeves on the child, long ones on her.
    const glm::vec3 forearm = f.child ? kSkin : colour;
    right_arm.inward = -right_arm.inward; // her middle is to the right arm's left
    limb_parts(glm::translate(spine, {-shoulder, torso_len * 0.95f, 0}), left_arm, colour, forearm,
               kSkin, "left_hand", false);
    limb_parts(glm::translate(spine, {shoulder, torso_len * 0.95f, 0}), right_arm, colour, forearm,
               kSkin, "right_hand", false);
    // Her legs in tights under the skirt; the child's bare knees under the shorts.
    const glm::vec3 thigh = f.child ? kShorts : kTights, shin = f.child ? kSkin : kTights;
    limb_parts(glm::translate(pelvis, {-hip_side, 0, 0}), left_leg, thigh, shin, kShoes,
               "left_foot", true);
    limb_parts(glm::translate(pelvis, {hip_side, 0, 0}), right_leg, thigh, shin, kShoes,
               "right_foot", true);
    return out;
}

} // namespace desktop
