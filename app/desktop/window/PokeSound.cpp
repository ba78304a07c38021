#include "app/desktop/window/PokeSound.h"

#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "game/frontend/TeaserMode.h"

namespace desktop {
namespace {

void play(engine::Engine& engine, const char* name) {
    if (engine::SceneObject* o = engine.scene().find_any(name))
        if (auto* source = o->get<engine::AudioSource>()) source->play();
}

} // namespace

void PokeSound::after_frame(engine::Engine& engine) {
    if (!engine.has_scene()) return;
    if (engine.scene_generation() != generation_) {
        generation_ = engine.scene_generation();
        head_ = belly_ = false;
    }
    for (const engine::SceneObject* o : engine.scene().objects()) {
        const auto* teaser = o->get<game::TeaserMode>();
        if (!teaser || !teaser->character) continue;
        const auto* animator = teaser->character->get<engine::Animator>();
        if (!animator) return;
        const bool head = animator->get_bool("isHeadHit"), belly = animator->get_bool("isBelly");
        if (head && !head_) play(engine, "PokeHead");
        if (belly && !belly_) play(engine, "PokeBelly");
        head_ = head;
        belly_ = belly;
        return;
    }
}

} // namespace desktop
