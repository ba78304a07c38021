// engine/scene: the loaded scene, its loader from JSON, cameras and drawable shapes.
// The loaded scene: its objects in file order and the behaviours they carry.
#pragma once

#include "engine/core/SceneObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Behaviour;
class Engine;

class Scene : public ObjectHost {
public:
    Scene(Engine& engine, std::string name);
    ~Scene() override;

    const std::string& name() const { return name_; }

    SceneObject& create_object(std::string object_name, SceneObject* parent);
    // A copy of `original` and everything under it, named `copy_name`, as the last child of
    // `parent` (a root when null): the objects with their active flags, tags and transforms,
    // the components with their enabled flags and every registered field. References into
    // the copied objects point at the copies; others stay. The copies come right after the
    // parent's other descendants in scene order and wake at once when active. Their
    // colliders are not in the physics world: this is for on-screen elements.
    SceneObject& instantiate(const SceneObject& original, SceneObject* parent,
                             std::string copy_name);
    Component& add_component(SceneObject& object, std::unique_ptr<Component> component);

    // Objects in scene order (depth first, as the file lists them).
    const std::vector<SceneObject*>& objects() const { return order_; }
    const std::vector<Behaviour*>& behaviours() const { return behaviours_; }
    // The behaviours whose class has an update (a fixed update) of its own, in the same order.
    const std::vector<Behaviour*>& updating() const { return updating_; }
    const std::vector<Behaviour*>& fixed_updating() const { return fixed_updating_; }

    // Among active objects, in scene order.
    SceneObject* find(std::string_view object_name) const;
    SceneObject* find_with_tag(std::string_view tag) const;
    std::vector<SceneObject*> find_all_with_tag(std::string_view tag) const;
    // Active objects first, then inactive ones.
    SceneObject* find_any(std::string_view object_name) const;
    // "/Canvas/Panel/OK"
    SceneObject* at_path(std::string_view path) const;
    // Components of a class, those on active objects first.
    std::vector<Component*> components_of(const ClassInfo& info) const;

    // The objects whose transform, activity or components' enabled flags changed since the
    // last call (each once), into `out`; for the physics world's mirror of them.
    void take_changed(std::vector<SceneObject*>& out);

    // Makes the root objects' activity count: wakes every active object, in scene order.
    void wake();

    // The background music source, when the scene has one.
    SceneObject* music = nullptr;

private:
    void became_active(SceneObject& object) override;
    void became_inactive(SceneObject& object) override;

    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> storage_;
    std::vector<SceneObject*> order_;
    std::vector<SceneObject*> roots_;
    std::vector<Behaviour*> behaviours_;
    std::vector<Behaviour*> updating_, fixed_updating_;
    // Each class's components in scene order, once asked for: objects and components only
    // come (which forgets these), never go, and a component's class never changes.
    mutable std::vector<std::pair<const ClassInfo*, std::vector<Component*>>> instances_;
    bool awake_ = false;
};

} // namespace engine
