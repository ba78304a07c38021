/*
 * Keeps a scene's objects and the lists they are found and run by: all in scene order, the roots,
 * and the behaviours split by the updates they have. Objects come through create_object and
 * components through add_component, and both drop the per-class lists that components_of builds on
 * demand. Activity has no effect on behaviours until wake(); after that became_active wakes an
 * object's behaviours the first time it turns active. instantiate copies a subtree through the
 * same two calls, then mends references, order and activity.
 */
#include "engine/scene/Scene.h"

#include "engine/Engine.h"
#include "engine/core/Behaviour.h"

#include <algorithm>
#include <map>
#include <typeinfo>
#include <unordered_map>

namespace engine {

Scene::Scene(Engine& engine, std::string name)
    : ObjectHost(engine, *this), name_(std::move(name)) {}

// The body runs before the members are destroyed, so the components still exist while their
// routines are cancelled. The engine must outlive the scene, as its scheduler is used here.
Scene::~Scene() {
    // Routines live in coroutine frames that may point into our components.
    for (Behaviour* b : behaviours_)
        engine().scheduler().cancel(*b);
}

// The new object goes to the end of the scene order, whatever its parent. The order is depth first
// only if callers make each object's children right after it. The returned reference stays good as
// storage_ grows, since only the owning pointers move.
SceneObject& Scene::create_object(std::string object_name, SceneObject* parent) {
    auto object = std::make_unique<SceneObject>(*this, std::move(object_name), parent);
    SceneObject* raw = object.get();
    instances_.clear();
    storage_.push_back(std::move(object));
    order_.push_back(raw);
    if (parent)
        parent->children_.push_back(raw);
    else
        roots_.push_back(raw);
    return *raw;
}

namespace {

// The objects of the copied tree, and the component pairs whose references are copied once
// every object exists.
struct Copying {
    std::map<const SceneObject*, SceneObject*> objects;
    std::vector<std::pair<const Component*, Component*>> components;

    // An object outside the copied tree is not in the map and comes back unchanged, as does null.
    SceneObject* object(SceneObject* o) const {
        auto it = objects.find(o);
        return it == objects.end() ? o : it->second;
    }
    // Finds the copy by position: the third component of an object maps to the third of its copy.
    // This needs copy_tree to have added the components in the same order and the whole tree to be
    // finished.
    Component* component(Component* c) const {
        if (!c) return c;
        auto it = objects.find(&c->object());
        if (it == objects.end()) return c;
        const auto& from = c->object().components();
        for (std::size_t i = 0; i < from.size(); ++i)
            if (from[i].get() == c) return it->second->components()[i].get();
        return c;
    }
};

} // namespace

SceneObject& Scene::instantiate(const SceneObject& original, SceneObject* parent,
                                std::string copy_name) {
    // Where the copies go in scene order: after the parent's last descendant.
    std::size_t at = order_.size();
    // The parent must belong to this scene, since its place in the order is used without a check.
    if (parent) {
        auto last = std::find(order_.begin(), order_.end(), parent);
        const auto inside = [parent](const SceneObject* o) {
            for (const SceneObject* p = o->parent(); p; p = p->parent())
                if (p == parent) return true;
            return false;
        };
        // In depth-first order the descendants follow their parent without a gap, so the first
        // object outside ends the walk. With A, P, c, B and parent P it stops at c, and the copies
        // go to index 3.
        while (last + 1 != order_.end() && inside(*(last + 1)))
            ++last;
        at = static_cast<std::size_t>(last + 1 - order_.begin());
    }
    const std::size_t before = order_.size();

    Copying copying;
    // The lambda gets itself as `self`, since it cannot name itself while it is being defined.
    const auto copy_tree = [&](const auto& self, const SceneObject& from, SceneObject* under,
                               std::string name) -> SceneObject& {
        SceneObject& to = create_object(std::move(name), under);
        copying.objects[&from] = &to;
        to.tag_ = from.tag_;
        // Written directly and not through set_active: activity is worked out once, for the whole
        // copy, at the end.
        to.active_self_ = from.active_self_;
        to.set_local_position(from.local_position());
        to.set_local_rotation(from.local_rotation());
        to.set_local_scale(from.local_scale());
        for (const auto& c : from.components()) {
            // This makes a fresh component; its field values follow in the second pass.
            Component& copy = add_component(to, c->class_info().create());
            copy.set_enabled(c->enabled());
            copying.components.emplace_back(c.get(), &copy);
        }
        for (const SceneObject* child : from.children())
            self(self, *child, &to, child->name());
        return to;
    };
    SceneObject& root = copy_tree(copy_tree, original, parent, std::move(copy_name));

    // A second pass, because a field may refer to an object that is copied later than its holder.
    for (auto [from, to] : copying.components) {
        for (const FieldInfo& f : from->class_info().fields) {
            // Static fields belong to the class, so the copy already shares them.
            if (f.is_static) continue;
            if (f.get && f.set) {
                f.set(to, f.get(from));
            } else if (f.kind == FieldKind::Bindings) {
                std::vector<Binding> calls = f.get_bindings(from);
                for (Binding& b : calls)
                    b.target = copying.component(b.target);
                f.set_bindings(to, std::move(calls));
            } else if (f.get_components) {
                std::vector<Component*> held = f.get_components(from);
                for (Component*& c : held)
                    c = copying.component(c);
                f.set_components(to, held);
            } else if (f.get_objects) {
                std::vector<SceneObject*> held = f.get_objects(from);
                for (SceneObject*& o : held)
                    o = copying.object(o);
                f.set_objects(to, held);
            }
        }
    }

    // The copies were appended; this brings them to their place. With A, P, c, B, x, y, at 3 and
    // before 4 it gives A, P, c, x, y, B. Without a parent both indices are equal and nothing
    // moves.
    std::rotate(order_.begin() + static_cast<std::ptrdiff_t>(at),
                order_.begin() + static_cast<std::ptrdiff_t>(before), order_.end());
    // The per-class lists follow scene order, which has just changed.
    instances_.clear();
    // Comes last, so that a behaviour woken here finds its fields set and its object in its final
    // place.
    root.refresh_activity(!parent || parent->active());
    return root;
}

Component& Scene::add_component(SceneObject& object, std::unique_ptr<Component> component) {
    component->object_ = &object;
    Component* raw = component.get();
    instances_.clear();
    object.components_.push_back(std::move(component));
    if (auto* b = dynamic_cast<Behaviour*>(raw)) {
        behaviours_.push_back(b);
        const ClassInfo* info = b->registered_class();
        // A behaviour without a registered class cannot say which updates it has, so it is put in
        // both lists.
        if (!info || info->updates) updating_.push_back(b);
        if (!info || info->fixed_updates) fixed_updating_.push_back(b);
    }
    return *raw;
}

void Scene::take_changed(std::vector<SceneObject*>& out) {
    out.clear();
    // The two vectors trade buffers, so the caller's allocation is used again for the next
    // changes.
    out.swap(changed_);
    for (SceneObject* o : out)
        o->listed_ = false;
}

SceneObject* Scene::find(std::string_view object_name) const {
    for (SceneObject* o : order_)
        if (o->active() && o->name() == object_name) return o;
    return nullptr;
}

// Two passes: an active object late in the order wins over an inactive one before it.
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

// Each turn takes one name off the front: `/Canvas/Panel` matches Canvas among the roots, leaves
// `/Panel`, then looks for Panel among its children. A path without a leading slash, or a step
// with no match, gives null.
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

// The stored list holds active and inactive components alike and is sorted by activity at each
// call, because activity changes do not clear it. The caller gets its own vector, so adding
// objects while walking it does no harm.
std::vector<Component*> Scene::components_of(const ClassInfo& info) const {
    auto known = std::find_if(instances_.begin(), instances_.end(),
                              [&](const auto& k) { return k.first == &info; });
    if (known == instances_.end()) {
        // Whether a component is of the class is its type's answer: asked once a type.
        std::unordered_map<const std::type_info*, bool> of_class;
        std::vector<Component*> all;
        for (SceneObject* o : order_)
            for (auto& c : o->components()) {
                const auto [type, fresh] = of_class.try_emplace(&typeid(*c));
                if (fresh) type->second = info.is_instance(*c);
                if (type->second) all.push_back(c.get());
            }
        known = instances_.insert(instances_.end(), {&info, std::move(all)});
    }
    std::vector<Component*> live, rest;
    for (Component* c : known->second)
        (c->object().active() ? live : rest).push_back(c);
    live.insert(live.end(), rest.begin(), rest.end());
    return live;
}

void Scene::wake() {
    // Set before the walk, as became_active ignores objects until then.
    awake_ = true;
    for (SceneObject* r : roots_)
        r->refresh_activity(true);
}

void Scene::became_active(SceneObject& object) {
    if (!awake_ || object.awoken_) return;
    // Set before the calls, so that an awake() that switches its own object off and on does not
    // wake it twice. It is not reset: an object wakes once in its life.
    object.awoken_ = true;
    for (auto& c : object.components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) b->awake();
}

void Scene::became_inactive(SceneObject& object) {
    for (auto& c : object.components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) engine().scheduler().stop_routines(*b);
}

} // namespace engine
