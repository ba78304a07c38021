/*
 * Turns a control's bound call into a scene load, letting the text through only when it has the
 * form of a scene name.
 */
#include "engine/scene/SceneSwitch.h"

#include "engine/Engine.h"

#include <algorithm>
#include <cctype>

namespace engine {

void SceneSwitch::bind(ClassBuilder<SceneSwitch>& c) {
    c.field("scene", &SceneSwitch::scene);
    c.op("load", &SceneSwitch::load);
}

bool SceneSwitch::is_scene_name(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char ch) {
        // The cast is needed because std::isalnum is undefined for negative values, which a plain
        // char can hold.
        return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_';
    });
}

void SceneSwitch::load() {
    if (!is_scene_name(scene)) {
        engine().log().write("SceneSwitch on " + object().path() + ": \"" + scene +
                             "\" is not a scene's name");
        return;
    }
    engine().load_scene(scene);
}

} // namespace engine
