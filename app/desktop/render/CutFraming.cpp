#include "app/desktop/render/CutFraming.h"

#include "app/desktop/render/FigurePlace.h"
#include "app/desktop/render/FigurePose.h"
#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Shape.h"

#include <glm/geometric.hpp>

namespace desktop {
namespace {

constexpr float kClearing = 0.3f; // open space kept beyond the eye
// Bearings tried from the pair's line, in degrees: square to it first (both in profile,
// facing each other), then more of one face or the other.
constexpr float kBearings[] = {90, 70, 110, 50, 130, 30, 150};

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
    for (float reach : {kDistance, kDistance * 0.75f, kDistance * 0.55f})
        for (float bearing : kBearings)
            for (float side : {first, -first}) {
                const glm::vec3 flat =
                    glm::angleAxis(glm::radians(bearing * side), glm::vec3(0, 1, 0)) * along;
                const glm::vec3 eye = feet + flat * reach + glm::vec3(0, kHeight, 0);
                const glm::vec3 to_eye = eye - look;
                const float length = glm::length(to_eye);
                if (physics.raycast(look, to_eye / length, length + kClearing)) continue;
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
        if (FigurePose::face(flags) == Face::calm) continue;
        const glm::mat4 m = FigurePlace::world(*her);
        const glm::vec3 feet = m * glm::vec4(her->center - glm::vec3(0, her->size.y / 2, 0), 1);
        const float tall = her->size.y / (flags.seated ? 0.72f : 1.0f);
        // Her head as the pose puts it: lower seated, at the floor once she has slipped.
        const float head = flags.fallen ? 0.5f : flags.sit ? 0.7f * tall : 0.9f * tall;
        const glm::vec3 look = feet + glm::vec3(0, head - 0.15f, 0);
        glm::vec3 ahead = glm::vec3(m * glm::vec4(0, 0, 1, 0));
        ahead.y = 0;
        if (glm::length(ahead) < 1e-3f) continue;
        ahead = glm::normalize(ahead);
        glm::vec3 away = camera.object().position() - look;
        const float first =
            glm::dot(glm::cross(ahead, away), glm::vec3(0, 1, 0)) >= 0 ? 1.0f : -1.0f;
        for (float reach : {kFaceDistance, kFaceDistance * 0.75f})
            for (float bearing : {30.0f, 50.0f, 10.0f, 70.0f})
                for (float side : {first, -first}) {
                    const glm::vec3 flat =
                        glm::angleAxis(glm::radians(bearing * side), glm::vec3(0, 1, 0)) * ahead;
                    const glm::vec3 eye = look + flat * reach + glm::vec3(0, 0.35f, 0);
                    const glm::vec3 to_eye = eye - look;
                    const float length = glm::length(to_eye);
                    if (physics.raycast(look, to_eye / length, length + kClearing)) continue;
                    if (!CameraGuard::clear(eye, walls) || !open_around(physics, eye)) continue;
                    return Framing{
                        eye, glm::quatLookAt(-glm::normalize(look - eye), glm::vec3(0, 1, 0))};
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
