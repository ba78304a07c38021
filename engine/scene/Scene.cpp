#include "engine/scene/Scene.h"

#include "engine/Engine.h"
#include "engine/core/Behaviour.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

Scene::~Scene() {
    // Routines live in coroutine frames that may point into our components.
    for (Behaviour* b : behaviours_)
        engine_.scheduler().cancel(*b);
}

SceneObject& Scene::create_object(std::string object_name, SceneObject* parent) {
    auto object = std::make_unique<SceneObject>(*this, std::move(object_name), parent);
    SceneObject* raw = object.get();
    storage_.push_back(std::move(object));
    order_.push_back(raw);
    if (parent)
        parent->children_.push_back(raw);
    else
        roots_.push_back(raw);
    return *raw;
}

Component& Scene::add_component(SceneObject& object, std::unique_ptr<Component> component) {
    component->object_ = &object;
    Component* raw = component.get();
    object.components_.push_back(std::move(component));
    if (auto* b = dynamic_cast<Behaviour*>(raw)) behaviours_.push_back(b);
    return *raw;
}

void Scene::take_changed(std::vector<SceneObject*>& out) {
    out.clear();
    out.swap(changed_);
    for (SceneObject* o : out)
        o->listed_ = false;
}

SceneObject* Scene::find(std::string_view object_name) const {
    for (SceneObject* o : order_)
        if (o->active() && o->name() == object_name) return o;
    return nullptr;
}

SceneObject* Scene::find_any(std::string_view object_name) const {
    if (SceneObject* o = find(object_name)) return o;
    for (SceneObject* o : order_)
        if (o->name() == object_name) return o;
    return nullptr;
}

SceneObject* Scene::find_with_tag(std::string_view tag) const {
    for (SceneObject* o : order_)
        if (o->active() && o->tag() == tag) return o;
    return nullptr;
}

std::vector<SceneObject*> Scene::find_all_with_tag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    for (SceneObject* o : order_)
        if (o->active() && o->tag() == tag) out.push_back(o);
    return out;
}

SceneObject* Scene::at_path(std::string_view path) const {
    if (path.empty() || path.front() != '/') return nullptr;
    const SceneObject* node = nullptr;
    while (!path.empty()) {
        path.remove_prefix(1);
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        if (!node) {
            for (SceneObject* r : roots_)
                if (r->name() == part) next = r;
        } else {
            next = node->child(part);
        }
        if (!next) return nullptr;
        node = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash);
    }
    return const_cast<SceneObject*>(node);
}

std::vector<Component*> Scene::components_of(const ClassInfo& info) const {
    std::vector<Component*> live, rest;
    for (SceneObject* o : order_)
        for (auto& c : o->components())
            if (info.is_instance(*c)) (o->active() ? live : rest).push_back(c.get());
    live.insert(live.end(), rest.begin(), rest.end());
    return live;
}

void Scene::wake() {
    awake_ = true;
    for (SceneObject* r : roots_)
        r->refresh_activity(true);
}

void Scene::became_active(SceneObject& object) {
    if (!awake_ || object.awoken_) return;
    object.awoken_ = true;
    for (auto& c : object.components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) b->awake();
}

void Scene::became_inactive(SceneObject& object) {
    for (auto& c : object.components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) engine_.scheduler().stop_routines(*b);
}

} // namespace engine
