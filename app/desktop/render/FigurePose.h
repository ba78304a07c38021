// A character drawn as a figure of boxes, spheres and cylinders standing in its capsule: the
// teacher a woman (her hair in a bun, glasses, a blouse and a skirt), the caught player a
// child (a cap, a backpack, shorts). Posed from its animator's flags: walking and running
// swing the legs and arms, sitting lowers it, picking bends it, crying brings the hands to
// the face, each prank's payoff has a reaction of its own...; her face reads calm, angry,
// shocked or sad from the same flags.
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
    bool child = false;   // the caught player
    bool holding = false; // the caught scene's teacher, her hands on the child
    bool fallen = false;  // slipped: on the floor, legs out before her
    bool jump = false;    // up off her seat with a start (the pin)
    bool shock = false;   // a start without a pose of its own (the spider, the cake)
    // The meals' and the set's payoffs, each acted its own way.
    bool cough = false; // the salted bowl: a fist to her mouth, coughing
    bool hot = false;   // the chilli pizza: fanning her open mouth
    bool set = false;   // the broken television: her hands to her head
    static FigureFlags of(const engine::Animator& animator);
};

enum class Face { calm, angry, shocked, sad };

class FigurePose {
public:
    static Face face(const FigureFlags& flags);
    // `center` and `size` are the capsule's; `seconds` drives the cycles.
    static std::vector<FigurePart> parts(const FigureFlags& flags, glm::vec3 center, glm::vec3 size,
                                         glm::vec3 colour, double seconds);
};

} // namespace desktop
