/*
 * Holds the probes' shared statics and registers the engine's and the tests' classes, adding the
 * latter just once per process.
 */
#include "Probe.h"

#include "engine/EngineClasses.h"

namespace testing_support {

std::vector<std::string> Probe::journal;
int Probe::shared_count = 0;
Probe* Probe::Instance = nullptr;
engine::SceneObject* Probe::last_woken = nullptr;

void EngineFixture::SetUpTestSuite() {
    engine::register_engine_classes();
    if (engine::classes().find("Probe")) return;
    engine::classes().add<Probe>();
    engine::classes().add<Needy>();
}

} // namespace testing_support
