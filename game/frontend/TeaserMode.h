// The teaser scene: poke the teacher's head or belly with a dragged finger or a click, and
// she plays a short reaction; the labels say what the ray hit.
#pragma once

#include "engine/core/Behaviour.h"

#include <glm/vec2.hpp>
#include <span>

namespace engine {
class Camera;
class Text;
} // namespace engine

namespace game {

// A part of her that reacts, by the name of the bone collider the ray hits.
struct TeaserHitPart {
    const char* collider;
    const char* counter_text;
    const char* flag;
    const char* reset_call; // the delayed call that ends the reaction
    double seconds;
};

std::span<const TeaserHitPart> teaser_hit_parts();

class TeaserMode : public engine::Behaviour {
    ENGINE_CLASS(TeaserMode)
public:
    static void bind(engine::ClassBuilder<TeaserMode>& c);

    void start() override;
    void update() override;

    void BellayFalse();
    void HeadFalse();

    std::int32_t count = 0;
    engine::Text* t_counterText = nullptr;
    engine::Text* t_hitname = nullptr;
    engine::Camera* cam = nullptr;
    engine::SceneObject* character = nullptr;

private:
    void cast_through(glm::vec2 screen_point);
    void end_reaction(const char* flag);

    bool is_hit = false;
};

} // namespace game
