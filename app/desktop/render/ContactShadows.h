// Soft dark patches where things meet the floor, so that furniture and people stand on it
// rather than float: under every still shape standing on a floor or held low over one (a
// table, a chair's seat), on whatever it stands on (the floor, a table top for a cake), and
// under each figure's feet. Each patch is a few nested layers
// of one faint shade, darkest in the middle.
#pragma once

#include "app/desktop/render/Vertex.h"

#include <glm/vec3.hpp>
#include <vector>

namespace engine {
class Shape;
}

namespace desktop {

struct Footprint {
    glm::vec3 lo, hi; // the shape's world box; the patch lies on the floor under it
    bool round = false;
    float floor_y = 0;
    int layers = 3; // fewer for a shape held higher over the floor
};

class ContactShadows {
public:
    static constexpr float kAlpha = 0.13f; // of one layer
    static constexpr int kLayers = 3;

    // Patches of the still shapes (world matrices given) that stand on or just over a floor.
    static std::vector<Footprint> footprints(const std::vector<const engine::Shape*>& shapes);
    static void add(std::vector<Vertex>& out, const Footprint& f);
    // A figure's patch: a disc under its feet.
    static void add_figure(std::vector<Vertex>& out, glm::vec3 feet, float radius);
};

} // namespace desktop
