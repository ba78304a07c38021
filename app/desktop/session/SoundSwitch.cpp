/*
 * Gives a profile that lacks the "Sound" key a stored 1, then mutes the music of each menu scene
 * that opens with any other value stored.
 */
#include "app/desktop/session/SoundSwitch.h"

#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/profile/ProfileStore.h"
#include "game/frontend/main_UI.h"
#include "game/profile/ProfileKeys.h"

#include <algorithm>

namespace desktop {

void SoundSwitch::new_player_default(engine::ProfileStore& profile) {
    const auto entries = profile.list();
    // Looks for the key itself, so a stored 0 counts as a choice and is kept.
    const bool ever = std::any_of(entries.begin(), entries.end(),
                                  [](const auto& e) { return e.key == game::keys::Sound; });
    if (!ever) profile.set_int(game::keys::Sound, 1);
}

void SoundSwitch::after_frame(engine::Engine& engine) {
    // Passes once per scene generation, so a volume changed later in the same scene is not
    // overwritten on the next frame.
    if (!engine.has_scene() || engine.scene_generation() == generation_) return;
    generation_ = engine.scene_generation();
    bool menu = false;
    for (const engine::SceneObject* o : engine.scene().objects())
        menu = menu || o->get<game::main_UI>();
    if (!menu || engine.profile().get_int(game::keys::Sound) == 1) return;
    if (engine::SceneObject* music = engine.scene().find_any("bg_music"))
        if (auto* source = music->get<engine::AudioSource>()) source->volume = 0.0f;
}

} // namespace desktop
