#include "engine/EngineClasses.h"

#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/CharacterMotor.h"
#include "engine/Collider.h"
#include "engine/NavAgent.h"
#include "engine/ParticleSystem.h"
#include "engine/RewardedVideoGate.h"
#include "engine/Shape.h"
#include "engine/Ui.h"

namespace engine {

void register_engine_classes() {
    ClassRegistry& r = classes();
    if (r.find("Text")) return;
    r.add<Text>();
    r.add<Button>();
    r.add<Image>();
    r.add<Panel>();
    r.add<AudioSource>();
    r.add<Collider>();
    r.add<Shape>();
    r.add<Animator>();
    r.add<ParticleSystem>();
    r.add<NavAgent>();
    r.add<CharacterMotor>();
    r.add<RewardedVideoGate>();
    r.add<Camera>();
}

} // namespace engine
