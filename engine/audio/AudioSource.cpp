/*
 * Registers four public settings by name, leaving the play state and play count out of the table.
 */
#include "engine/audio/AudioSource.h"

namespace engine {

void AudioSource::bind(ClassBuilder<AudioSource>& c) {
    c.field("clip", &AudioSource::clip);
    c.field("volume", &AudioSource::volume);
    c.field("loop", &AudioSource::loop);
    c.field("play_on_awake", &AudioSource::play_on_awake);
}

} // namespace engine
