// A component: a piece of data or logic carried by a scene object.
#pragma once

#include "engine/core/Reflection.h"

namespace engine {

class Engine;
class SceneObject;

// Names a component class for the registry and the scene files.
#define ENGINE_CLASS(NAME)                                                                         \
public:                                                                                            \
    static constexpr const char* class_name() {                                                    \
        return #NAME;                                                                              \
    }                                                                                              \
    static const ::engine::ClassInfo*& class_info_slot() {                                         \
        static const ::engine::ClassInfo* info = nullptr;                                          \
        return info;                                                                               \
    }                                                                                              \
    const ::engine::ClassInfo& class_info() const override {                                       \
        return *class_info_slot();                                                                 \
    }                                                                                              \
    const ::engine::ClassInfo* registered_class() const override {                                 \
        return class_info_slot();                                                                  \
    }                                                                                              \
                                                                                                   \
private:

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    virtual const ClassInfo& class_info() const = 0;
    // Null for a class the registry was never given (code-built scenes in tests may use one).
    virtual const ClassInfo* registered_class() const = 0;

    SceneObject& object() const { return *object_; }
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void set_enabled(bool on);
    // Enabled and on an object that is active in the hierarchy.
    bool is_live() const;
    // Moves its object at run time, and the colliders on it and below it with it, without
    // their being marked dynamic: a character's motor, a navigation agent.
    virtual bool carries_colliders() const { return false; }

protected:
    // Lists the object with its scene as changed, for the physics world to look at again.
    void changed();

private:
    friend class Scene;
    SceneObject* object_ = nullptr;
    bool enabled_ = true;
};

} // namespace engine
