// A node of the loaded scene: name, tag, active flag, transform, children, components.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectHost.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene;

class SceneObject {
public:
    SceneObject(ObjectHost& host, std::string name, SceneObject* parent);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }
    // "/Canvas/InstructionPanel/OK"
    std::string path() const;

    bool active_self() const { return active_self_; }
    // Active itself and through every parent.
    bool active() const { return active_in_hierarchy_; }
    // Wakes the objects this turns on, stops the routines of those it turns off.
    void set_active(bool on);

    SceneObject* parent() const { return parent_; }
    const std::vector<SceneObject*>& children() const { return children_; }
    SceneObject* child(std::string_view child_name) const;

    // Local transform, relative to the parent. Setting it to what it already is changes nothing.
    const glm::vec3& local_position() const { return local_position_; }
    const glm::quat& local_rotation() const { return local_rotation_; }
    const glm::vec3& local_scale() const { return local_scale_; }
    void set_local_position(glm::vec3 local);
    void set_local_rotation(glm::quat local);
    void set_local_scale(glm::vec3 local);

    // World transform. A parent's scale stretches its children's offsets and sizes.
    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 scale() const;
    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    void set_position(glm::vec3 world_position);
    void set_rotation(glm::quat world_rotation);

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Its colliders move at run time without being marked dynamic: a component on it or
    // above it carries them (a character's motor, a navigation agent).
    bool carried_by_walker() const;
    template <class T> T* get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    Component* get(const ClassInfo& info) const;

    Scene& scene() const { return host_.self_; }

private:
    friend class Scene;
    friend class Component;
    void refresh_activity(bool parent_active);
    void world(glm::vec3& position, glm::quat& rotation, glm::vec3& scale) const;
    // Listed once with the scene until the next Scene::take_changed.
    void changed();

    ObjectHost& host_;
    std::string name_;
    std::string tag_;
    SceneObject* parent_;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool active_self_ = true;
    bool active_in_hierarchy_ = false;
    bool awoken_ = false;
    bool listed_ = false;
    glm::vec3 local_position_ = {0, 0, 0};
    glm::quat local_rotation_ = {1, 0, 0, 0};
    glm::vec3 local_scale_ = {1, 1, 1};
};

} // namespace engine
