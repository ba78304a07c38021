// A character drawn as a figure of boxes and spheres (head, body, arms, legs) standing in
// its capsule, posed from its animator's flags: walking and running swing the legs and
// arms, sitting lowers it, picking bends it, crying brings the hands to the face...
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace engine {
class Animator;
}

namespace desktop {

struct FigurePart {
    const char* mesh;    // "box" or "sphere": a unit shape placed by `transform`
    glm::mat4 transform; // in the capsule's frame, unit shape to part
    glm::vec3 colour;
    const char* name; // "head", "left_hand", ...
};

struct FigureFlags {
    bool walk = false, run = false, sit = false, pick = false, drink = false, cry = false,
         vomit = false, trap = false, attack = false, belly = false, head_hit = false;
    // A seated teacher of a cut scene's own (named so): she sits from the start, and her
    // capsule is only as tall as she sits.
    bool seated = false;
    static FigureFlags of(const engine::Animator& animator);
};

class FigurePose {
public:
    // `center` and `size` are the capsule's; `seconds` drives the cycles.
    static std::vector<FigurePart> parts(const FigureFlags& flags, glm::vec3 center, glm::vec3 size,
                                         glm::vec3 colour, double seconds);
};

} // namespace desktop
