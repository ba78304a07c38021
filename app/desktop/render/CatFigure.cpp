#include "app/desktop/render/CatFigure.h"

#include "app/desktop/render/CameraView.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Shape.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <numbers>

namespace desktop {
namespace {

constexpr glm::vec3 kEye = {0.55f, 0.85f, 0.2f};
constexpr glm::vec3 kPupil = {0.05f, 0.05f, 0.05f};
constexpr glm::vec3 kNose = {0.85f, 0.45f, 0.5f};
constexpr glm::vec3 kWhisker = {0.95f, 0.95f, 0.92f};

} // namespace

bool CatFigure::is_cat(const engine::SceneObject& o) {
    return o.name().rfind("cat_in", 0) == 0 && o.get<engine::Shape>();
}

std::vector<FigurePart> CatFigure::parts(const engine::SceneObject& cat, double seconds) {
    const engine::Shape& s = *cat.get<engine::Shape>();
    const glm::vec3 fur = glm::vec3(s.colour), dark = fur * 0.7f;
    // Its own frame: the head towards -x, up +y, the body's middle at the origin.
    const float l = s.size.x, h = s.size.y, w = s.size.z;
    const glm::mat4 at = glm::translate(world_matrix(cat), s.center);
    std::vector<FigurePart> out;
    const auto part = [&](const glm::mat4& m, glm::vec3 size, glm::vec3 c, const char* mesh) {
        out.push_back({mesh, glm::scale(m, size), c, "cat"});
    };
    const float t = static_cast<float>(seconds), tau = 2 * std::numbers::pi_v<float>;
    const float leg = h * 0.38f;
    part(glm::translate(at, {0, leg * 0.4f, 0}), {l * 0.7f, h * 0.55f, w * 0.8f}, fur, "sphere");
    // Stripes over its back.
    for (float x : {-0.12f, 0.0f, 0.12f})
        part(glm::translate(at, {x * l, leg * 0.4f + h * 0.24f, 0}),
             {l * 0.05f, h * 0.08f, w * 0.6f}, dark, "box");
    for (float x : {-0.22f, 0.22f})
        for (float z : {-0.25f, 0.25f})
            part(glm::translate(at, {x * l, -h / 2 + leg / 2, z * w}), {w * 0.22f, leg, w * 0.22f},
                 fur, "cylinder");
    // The head, raised at the front, looking out (+z of its frame faces the same way as the
    // box's -x end turned a little to the viewer: its face is on the head's -x side).
    const glm::mat4 head = glm::translate(at, {-l * 0.42f, leg * 0.4f + h * 0.3f, 0});
    const float r = std::min(h * 0.6f, w * 0.75f);
    part(head, glm::vec3(r), fur, "sphere");
    for (float z : {-1.0f, 1.0f}) {
        const glm::mat4 ear =
            glm::rotate(glm::translate(head, {r * 0.05f, r * 0.48f, z * r * 0.25f}),
                        glm::radians(45.0f), glm::vec3(1, 0, 0));
        part(ear, {r * 0.12f, r * 0.3f, r * 0.3f}, dark, "box");
        part(glm::translate(head, {-r * 0.42f, r * 0.1f, z * r * 0.2f}),
             {r * 0.12f, r * 0.2f, r * 0.16f}, kEye, "sphere");
        part(glm::translate(head, {-r * 0.48f, r * 0.1f, z * r * 0.2f}),
             {r * 0.06f, r * 0.16f, r * 0.06f}, kPupil, "sphere");
        for (float y : {-0.08f, -0.16f})
            part(glm::translate(head, {-r * 0.45f, r * y, z * r * 0.38f}),
                 {r * 0.02f, r * 0.02f, r * 0.4f}, kWhisker, "box");
    }
    part(glm::translate(head, {-r * 0.5f, -r * 0.05f, 0}), glm::vec3(r * 0.1f), kNose, "sphere");
    // The tail: three pieces curling up from its back end, swaying.
    glm::mat4 tail = glm::translate(at, {l * 0.33f, leg * 0.4f, 0});
    const float sway = 20.0f * std::sin(tau * 0.8f * t);
    for (int i = 0; i < 3; ++i) {
        tail = glm::rotate(tail, glm::radians(-30.0f), glm::vec3(0, 0, 1));
        tail = glm::rotate(tail, glm::radians(sway / 3), glm::vec3(1, 0, 0));
        const float piece = l * 0.16f;
        part(glm::translate(tail, {piece / 2, 0, 0}), {piece, w * 0.12f, w * 0.12f},
             i == 2 ? dark : fur, "box");
        tail = glm::translate(tail, {piece, 0, 0});
    }
    return out;
}

} // namespace desktop
