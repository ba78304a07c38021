#include "app/desktop/render/CutFraming.h"

#include "app/desktop/render/CameraView.h"
#include "app/desktop/render/FigurePlace.h"
#include "app/desktop/render/FigurePose.h"
#include "app/desktop/render/PayoffProp.h"
#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Shape.h"

#include <glm/geometric.hpp>
#include <limits>
#include <string_view>

namespace desktop {
namespace {

constexpr float kClearing = 0.3f; // open space kept beyond the eye
// Bearings tried from the pair's line (from the child towards her), in degrees: the child
// stands before her facing out (KidFigure), so an eye beyond him, a little to one side, sees
// both faces turned this far from it at most (180 less the bearing) and hers over his head.
constexpr float kBearings[] = {145, 155, 135, 165};
constexpr float kReaches[] = {1, 0.8f, 0.65f, 0.5f}; // of kDistance
constexpr float kFaceTurn = 40;                      // degrees, at most
// A payoff's eye, round her face: its bearings from the way she faces (degrees), its
// distances from her head, its heights over it; aimed this share of the way to the prop.
constexpr float kPropBearings[] = {30, 50, 10, 70};
constexpr float kPropReaches[] = {1.9f, 2.4f, 1.45f, 1.1f};
constexpr float kLifts[] = {0.35f, 0.1f, 0.6f};
// Bearings up to this first, at any reach and height: a nearer eye that sees her face is
// better than a farther one that sees her cheek (a seat facing a wall).
constexpr float kFaceOn = 50;
constexpr float kTowardProp = 0.4f;
constexpr float kAspect = 16.0f / 9.0f; // the screen a payoff is framed for
constexpr float kMargin = 0.8f;         // of the frame's half-width and half-height

constexpr float kChest = 0.3f;      // her chest under her head's middle
constexpr float kHeadSize = 0.14f;  // what the middle of her head hides round it
constexpr float kChestSize = 0.18f; // ... and her chest

// How far the point is from the line between the two, where it stands between them (a point
// beyond either end stands between nothing).
float off_line(glm::vec3 point, glm::vec3 a, glm::vec3 b) {
    const glm::vec3 ab = b - a;
    const float t = glm::dot(point - a, ab) / glm::dot(ab, ab);
    if (t <= 0 || t >= 1) return std::numeric_limits<float>::max();
    return glm::distance(point, a + t * ab);
}

bool inside(glm::vec3 ndc) {
    return std::abs(ndc.x) < kMargin && std::abs(ndc.y) < kMargin && ndc.z > -1 && ndc.z < 1;
}

// Nothing solid within the near plane's reach of the eye, this way or that (a door's leaf
// beside it is no wall, but cuts the view open all the same).
bool open_around(const engine::Physics& physics, glm::vec3 eye) {
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            for (int z = -1; z <= 1; ++z) {
                if (!x && !y && !z) continue;
                const glm::vec3 d = glm::normalize(glm::vec3(x, y, z));
                if (physics.raycast(eye, d, 1.5f * CameraGuard::kClearance)) return false;
            }
    // A thin leaf seen edge on slips between those rays: along each edge of a box round the
    // eye, both ways, any leaf within the box crosses some edge.
    constexpr float h = 0.7f * CameraGuard::kClearance;
    for (int axis = 0; axis < 3; ++axis)
        for (float u : {-h, h})
            for (float v : {-h, h}) {
                glm::vec3 from(0), to(0);
                from[axis] = -h;
                to[axis] = h;
                from[(axis + 1) % 3] = to[(axis + 1) % 3] = u;
                from[(axis + 2) % 3] = to[(axis + 2) % 3] = v;
                if (physics.raycast(eye + from, glm::vec3(to - from) / (2 * h), 2 * h) ||
                    physics.raycast(eye + to, glm::vec3(from - to) / (2 * h), 2 * h))
                    return false;
            }
    return true;
}

const engine::SceneObject* child_named(const engine::SceneObject& o, const char* name) {
    for (const engine::SceneObject* c : o.children())
        if (c->name() == name && c->active()) return c;
    return nullptr;
}

} // namespace

std::optional<CutFraming::Pair> CutFraming::caught_pair(const engine::Camera& camera) {
    const engine::SceneObject* scene = camera.object().parent();
    if (!scene) return std::nullopt;
    const engine::SceneObject* madam = child_named(*scene, "madam_holding");
    const engine::SceneObject* kid = child_named(*scene, "caught_kid");
    if (!madam || !kid) return std::nullopt;
    return Pair{madam, kid};
}

std::optional<Framing> CutFraming::caught(const engine::Camera& camera,
                                          const engine::Physics& physics,
                                          const std::vector<WallBox>& walls) {
    const std::optional<Pair> pair = caught_pair(camera);
    if (!pair) return std::nullopt;
    const glm::vec3 madam = pair->madam->position(), kid = pair->kid->position();
    const glm::vec3 feet = (madam + kid) * 0.5f;
    const glm::vec3 look = feet + glm::vec3(0, kLook, 0);
    glm::vec3 along = madam - kid;
    along.y = 0;
    along = glm::length(along) < 1e-3f ? glm::vec3(0, 0, 1) : glm::normalize(along);
    // The scene camera's side of the pair first.
    glm::vec3 away = camera.object().position() - feet;
    away.y = 0;
    const glm::vec3 square = glm::cross(glm::vec3(0, 1, 0), along);
    const float first = glm::dot(away, square) >= 0 ? 1.0f : -1.0f;
    // Both face away from her (the child held before her): from where each stands.
    const auto face_on = [&](glm::vec3 eye) {
        for (glm::vec3 at : {madam, kid}) {
            glm::vec3 to_eye = eye - at;
            to_eye.y = 0;
            if (glm::dot(glm::normalize(to_eye), -along) < std::cos(glm::radians(kFaceTurn)))
                return false;
        }
        return true;
    };
    for (float reach : kReaches)
        for (float bearing : kBearings)
            for (float side : {first, -first}) {
                const glm::vec3 flat =
                    glm::angleAxis(glm::radians(bearing * side), glm::vec3(0, 1, 0)) * along;
                const glm::vec3 eye = feet + flat * (reach * kDistance) + glm::vec3(0, kHeight, 0);
                const glm::vec3 to_eye = eye - look;
                const float length = glm::length(to_eye);
                if (!face_on(eye) || physics.raycast(look, to_eye / length, length + kClearing))
                    continue;
                if (!CameraGuard::clear(eye, walls) || !open_around(physics, eye)) continue;
                return Framing{eye,
                               glm::quatLookAt(-glm::normalize(look - eye), glm::vec3(0, 1, 0))};
            }
    return std::nullopt;
}

std::optional<Framing> CutFraming::payoff(const engine::Camera& camera,
                                          const std::vector<const engine::Shape*>& figures,
                                          const engine::Physics& physics,
                                          const std::vector<WallBox>& walls) {
    const engine::SceneObject* root = &camera.object();
    while (root->parent())
        root = root->parent();
    if (root->name() != "FinalCutScenes" && root->name() != "M3FinalCutScenes") return std::nullopt;
    for (const engine::Shape* her : figures) {
        const auto* animator = her->object().get<engine::Animator>();
        if (!animator) continue;
        const FigureFlags flags = FigureFlags::of(*animator);
        // From the first bite of a meal, or once the prank lands on her.
        if (FigurePose::face(flags) == Face::calm && !flags.drink) continue;
        const glm::mat4 m = FigurePlace::world(*her);
        // Her head (and what she holds) as the pose puts it at rest: sobs and starts do not
        // shake the frame.
        const std::vector<FigurePart> pose =
            FigurePose::parts(flags, her->center, her->size, glm::vec3(her->colour), 0);
        glm::vec3 look = m * glm::vec4(her->center, 1);
        for (const FigurePart& part : pose)
            if (std::string_view(part.name) == "head") look = m * part.transform[3];
        glm::vec3 ahead = glm::vec3(m * glm::vec4(0, 0, 1, 0));
        ahead.y = 0;
        if (glm::length(ahead) < 1e-3f) continue;
        ahead = glm::normalize(ahead);
        const engine::SceneObject* prop = PayoffProp::of(camera, *her);
        const std::optional<glm::vec3> prop_at =
            prop ? std::optional(PayoffProp::middle(*prop, *her, m, pose)) : std::nullopt;
        // The side the scene's camera is on first; with a prop, the side she holds it on.
        const glm::vec3 away = (prop_at ? *prop_at : camera.object().position()) - look;
        const float first =
            glm::dot(glm::cross(ahead, away), glm::vec3(0, 1, 0)) >= 0 ? 1.0f : -1.0f;
        const auto open = [&](glm::vec3 eye) {
            const glm::vec3 to_eye = eye - look;
            const float length = glm::length(to_eye);
            return CameraGuard::clear(eye, walls) &&
                   !physics.raycast(look, to_eye / length, length + kClearing) &&
                   open_around(physics, eye);
        };
        const auto facing = [](glm::vec3 eye, glm::vec3 at) {
            return glm::quatLookAt(-glm::normalize(at - eye), glm::vec3(0, 1, 0));
        };
        // Her head and chest hide nothing on the line from the eye.
        const glm::vec3 chest = look - glm::vec3(0, kChest, 0);
        const auto behind_her = [&](glm::vec3 eye, glm::vec3 at) {
            return off_line(look, eye, at) < kHeadSize || off_line(chest, eye, at) < kChestSize;
        };
        // Her face and the prop both well inside the frame, nothing solid before the prop;
        // failing that, her face alone.
        if (prop_at) {
            const glm::vec3 aim = glm::mix(look, *prop_at, kTowardProp);
            for (bool wide : {false, true})
                for (float reach : kPropReaches)
                    for (float bearing : kPropBearings)
                        for (float side : {first, -first})
                            for (float lift : kLifts) {
                                if ((bearing > kFaceOn) != wide) continue;
                                const glm::vec3 flat = glm::angleAxis(glm::radians(bearing * side),
                                                                      glm::vec3(0, 1, 0)) *
                                                       ahead;
                                const glm::vec3 eye = look + flat * reach + glm::vec3(0, lift, 0);
                                const glm::quat turn = facing(eye, aim);
                                const CameraView view = CameraView::of(camera, kAspect, eye, turn);
                                if (!inside(view.project(look)) || !inside(view.project(*prop_at)))
                                    continue;
                                if (behind_her(eye, *prop_at) || !open(eye) ||
                                    !physics.clear_line(eye, *prop_at, prop))
                                    continue;
                                return Framing{eye, turn};
                            }
        }
        for (float reach : {kFaceDistance, kFaceDistance * 0.75f})
            for (float bearing : {30.0f, 50.0f, 10.0f, 70.0f})
                for (float side : {first, -first}) {
                    const glm::vec3 flat =
                        glm::angleAxis(glm::radians(bearing * side), glm::vec3(0, 1, 0)) * ahead;
                    const glm::vec3 eye = look + flat * reach + glm::vec3(0, 0.35f, 0);
                    if (open(eye)) return Framing{eye, facing(eye, look)};
                }
    }
    return std::nullopt;
}

std::optional<Framing> CutFraming::of(const engine::Camera& camera,
                                      const std::vector<const engine::Shape*>& figures,
                                      const engine::Physics& physics,
                                      const std::vector<WallBox>& walls) {
    if (auto framed = caught(camera, physics, walls)) return framed;
    return payoff(camera, figures, physics, walls);
}

} // namespace desktop
