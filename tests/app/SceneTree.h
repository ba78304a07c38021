// The tests' walk over a scene's objects: an object and everything under it.
#pragma once

#include "engine/core/SceneObject.h"

#include <vector>

namespace testing_tree {

// The root, then its descendants depth first (last child first), each once.
inline std::vector<const engine::SceneObject*> subtree(const engine::SceneObject& root) {
    std::vector<const engine::SceneObject*> out, todo = {&root};
    while (!todo.empty()) {
        const engine::SceneObject* o = todo.back();
        todo.pop_back();
        out.push_back(o);
        for (const engine::SceneObject* c : o->children())
            todo.push_back(c);
    }
    return out;
}

} // namespace testing_tree
