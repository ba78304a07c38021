// Builds a scene from its JSON file in two passes: first every object and component with
// its plain values, then every reference, once all objects exist. Every problem is
// reported with the file, the object, the component and the field; a scene that loads
// is complete, so game code uses its references without testing them. A file's parse is
// kept for the next load while its text stays the same (SceneDocuments.h).
//
// {
//   "include": ["house"],                       // scenes/house.json's objects come first
//   "music": "/bg_music",                       // optional background music source
//   "objects": [
//     { "name": "Canvas", "tag": "", "active": true,
//       "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//       "components": [ { "class": "playUI", "pause_panel": "/Canvas/Pause", ... } ],
//       "children": [ ... ] }
//   ]
// }
//
// A file's top-level object may name an object made before it, by an earlier file or
// earlier in this one, as its parent: { "name": "M1L1", "parent": "/Levels", ... } is
// /Levels/M1L1, after the children /Levels already has. So each level's file puts its
// things where every level's are.
//
// References name objects by path ("/Canvas/InstructionPanel/OK"), or null where the
// class allows it; a control's calls are { "target": PATH, "call": "Class.op", "arg": N }.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

class Engine;
class Scene;

class SceneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::unique_ptr<Scene> load_scene_file(Engine& engine, const std::string& file,
                                       const std::string& name);
std::unique_ptr<Scene> load_scene_text(Engine& engine, const std::string& text,
                                       const std::string& file, const std::string& name);

} // namespace engine
