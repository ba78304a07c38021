/*
 * Adds the engine's component types to the shared class registry, once however often it is called.
 */
#include "engine/EngineClasses.h"

#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/physics/Collider.h"
#include "engine/platform/RewardedVideoGate.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SceneSwitch.h"
#include "engine/scene/Shape.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Ui.h"

namespace engine {

void register_engine_classes() {
    ClassRegistry& r = classes();
    // Text stands for the whole set: it is added first, so finding it means an earlier call has
    // run, and a repeat call adds nothing twice. Keep it in the list, or this test no longer
    // matches.
    if (r.find("Text")) return;
    r.add<Text>();
    r.add<Button>();
    r.add<Image>();
    r.add<Panel>();
    r.add<GridLayout>();
    r.add<ScrollView>();
    r.add<AudioSource>();
    r.add<Collider>();
    r.add<Shape>();
    r.add<Animator>();
    r.add<ParticleSystem>();
    r.add<NavAgent>();
    r.add<CharacterMotor>();
    r.add<RewardedVideoGate>();
    r.add<Camera>();
    r.add<SceneSwitch>();
}

} // namespace engine
