// A cat where the scene has a box for one (the one locked in the cupboard of mode 3 level 2,
// and the one in the player's hand): a body, a head with ears, eyes and whiskers, four legs
// and a tail that curls up and sways, as long as the scene's box and its colour, its head
// towards the box's -x end. Only the drawing: the scene's object and collider stay.
#pragma once

#include "app/desktop/render/FigurePose.h"

#include <vector>

namespace engine {
class SceneObject;
}

namespace desktop {

class CatFigure {
public:
    // Named like the game's cats ("cat_in_cupBoard", "cat_in_hand"), with a shape.
    static bool is_cat(const engine::SceneObject& object);
    // Its parts in the world, at `seconds`.
    static std::vector<FigurePart> parts(const engine::SceneObject& cat, double seconds);
};

} // namespace desktop
