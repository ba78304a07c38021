#include "engine/EngineClasses.h"

#include "engine/AudioSource.h"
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
}

} // namespace engine
