// A control's way to another scene: `load` asks for the scene named in the field, after the
// frame, as any load does. The name is a scene's name (letters, digits, _), never a path.
#pragma once

#include "engine/core/Component.h"

#include <string>

namespace engine {

class SceneSwitch : public Component {
    ENGINE_CLASS(SceneSwitch)
public:
    static void bind(ClassBuilder<SceneSwitch>& c);

    static bool is_scene_name(const std::string& name);
    void load();

    std::string scene;
};

} // namespace engine
