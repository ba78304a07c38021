// Each component class registers its fields and operations by name, once, in its own
// `bind` function. The scene loader fills fields through this table; delayed calls,
// control bindings and the playtest runner find operations through it.
#pragma once

#include "engine/core/Value.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Behaviour;
class Component;
class SceneObject;
struct ClassInfo;

enum class FieldKind {
    Int,
    Float,
    Bool,
    String,
    Vec3,
    Vec4,
    IntList,       // std::vector<std::int32_t>: prices, counts
    Object,        // SceneObject*
    ObjectList,    // std::vector<SceneObject*>
    Component,     // pointer to a component of `target_class`
    ComponentList, // vector of such pointers
    Bindings,      // std::vector<Binding>: what a control calls
};

const char* to_string(FieldKind kind);
bool is_reference(FieldKind kind);

struct OperationInfo {
    std::string name;
    bool takes_int = false;
    std::function<void(Component&, int)> call;
};

// One call a control makes when pressed: an operation of a component, with its argument.
struct Binding {
    Component* target = nullptr;
    const OperationInfo* operation = nullptr;
    std::optional<int> argument;
};

struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Int;
    std::string target_class; // Component and ComponentList: the class referred to
    bool is_static = false;
    bool optional = false;                // a reference the scene may leave unset
    Value static_default;                 // a class-level scalar's first value
    std::vector<std::string> choices;     // a string field's allowed values, when limited
    std::optional<std::int64_t> at_least; // IntList: the smallest number a scene may give

    // Scalars (Int..Vec4). `set` returns false when the value has the wrong type.
    std::function<bool(Component*, const Value&)> set;
    std::function<Value(const Component*)> get;
    // References: objects for Object kinds, components for Component kinds.
    std::function<void(Component*, const std::vector<SceneObject*>&)> set_objects;
    std::function<void(Component*, const std::vector<Component*>&)> set_components;
    // The objects a reference field holds; for components, the objects that carry them.
    std::function<std::vector<SceneObject*>(const Component*)> get_objects;
    // Component kinds: the components held.
    std::function<std::vector<Component*>(const Component*)> get_components;
    std::function<void(Component*, std::vector<Binding>)> set_bindings;
    std::function<std::vector<Binding>(const Component*)> get_bindings;
    // IntList: `set_ints` returns false when a number is not a 32-bit integer.
    std::function<bool(Component*, const std::vector<std::int64_t>&)> set_ints;
    std::function<std::vector<std::int64_t>(const Component*)> get_ints;
};

struct ClassInfo {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    // A component is of this class when `is_instance` says so (the class or a subclass).
    std::function<bool(const Component&)> is_instance;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    // What the class is, for tools that look for a kind of behaviour rather than a name.
    std::vector<std::string> traits;
    // Whether its behaviours have an update or a fixed update of their own: the frame loop
    // passes over those that have none.
    bool updates = true;
    bool fixed_updates = true;

    const FieldInfo* field(std::string_view field_name) const;
    bool has_trait(std::string_view trait) const;
    const OperationInfo* operation(std::string_view operation_name) const;
};

template <class T> class ClassBuilder;

// Every class the scene files may name. Filled at start-up, read-only afterwards.
class ClassRegistry {
public:
    template <class T> void add() {
        auto info = std::make_unique<ClassInfo>();
        info->name = T::class_name();
        info->create = [] { return std::make_unique<T>(); };
        info->is_instance = [](const Component& c) {
            return dynamic_cast<const T*>(&c) != nullptr;
        };
        if constexpr (requires { &T::update; })
            info->updates = !std::is_same_v<decltype(&T::update), void (Behaviour::*)()>;
        if constexpr (requires { &T::fixed_update; })
            info->fixed_updates =
                !std::is_same_v<decltype(&T::fixed_update), void (Behaviour::*)()>;
        ClassBuilder<T> builder(*info);
        T::bind(builder);
        T::class_info_slot() = info.get();
        classes_.emplace(info->name, std::move(info));
    }

    const ClassInfo* find(std::string_view name) const;
    std::vector<const ClassInfo*> all() const;
    // Class-level fields back to their first values: each playtest file starts afresh.
    void reset_statics() const;
    // Class-level references (`Instance`, ...) back to null: their scene is going.
    void clear_static_references() const;

private:
    std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>> classes_;
};

// The registry of the running program: engine classes plus the game's.
ClassRegistry& classes();

namespace detail {
template <class M> struct FieldTraits;
template <> struct FieldTraits<std::int32_t> { static constexpr FieldKind kind = FieldKind::Int; };
template <> struct FieldTraits<float> { static constexpr FieldKind kind = FieldKind::Float; };
template <> struct FieldTraits<double> { static constexpr FieldKind kind = FieldKind::Float; };
template <> struct FieldTraits<bool> { static constexpr FieldKind kind = FieldKind::Bool; };
template <> struct FieldTraits<std::string> {
    static constexpr FieldKind kind = FieldKind::String;
};
template <> struct FieldTraits<glm::vec3> { static constexpr FieldKind kind = FieldKind::Vec3; };
template <> struct FieldTraits<glm::vec4> { static constexpr FieldKind kind = FieldKind::Vec4; };

template <class M> bool assign(M& slot, const Value& v) {
    if constexpr (std::is_same_v<M, bool>) {
        if (auto* b = std::get_if<bool>(&v)) return slot = *b, true;
    } else if constexpr (std::is_integral_v<M>) {
        if (auto* i = std::get_if<std::int64_t>(&v)) {
            if (*i < INT32_MIN || *i > INT32_MAX) return false;
            return slot = static_cast<M>(*i), true;
        }
    } else if constexpr (std::is_floating_point_v<M>) {
        if (auto* d = std::get_if<double>(&v)) return slot = static_cast<M>(*d), true;
        if (auto* i = std::get_if<std::int64_t>(&v)) return slot = static_cast<M>(*i), true;
    } else {
        if (auto* x = std::get_if<M>(&v)) return slot = *x, true;
    }
    return false;
}

template <class M> Value read(const M& slot) {
    if constexpr (std::is_same_v<M, bool>)
        return Value{slot};
    else if constexpr (std::is_integral_v<M>)
        return Value{static_cast<std::int64_t>(slot)};
    else if constexpr (std::is_floating_point_v<M>)
        return Value{static_cast<double>(slot)};
    else
        return Value{slot};
}

SceneObject* owner_of(const Component* c);
} // namespace detail

template <class T> class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    // A member field: a scalar, a SceneObject*, a component pointer, or a vector of either.
    template <class M> FieldInfo& field(const std::string& name, M T::*member) {
        FieldInfo f = describe<M>(name);
        wire(f, [member](Component* c) -> M& { return static_cast<T*>(c)->*member; });
        return add(std::move(f));
    }

    // A class-level field: shared by every instance and kept across scene loads.
    template <class M> FieldInfo& static_field(const std::string& name, M* slot) {
        FieldInfo f = describe<M>(name);
        f.is_static = true;
        wire(f, [slot](Component*) -> M& { return *slot; });
        if constexpr (is_scalar<M>) f.static_default = detail::read(*slot);
        return add(std::move(f));
    }

    void trait(const std::string& name) { info_.traits.push_back(name); }

    void op(const std::string& name, void (T::*fn)()) {
        info_.operations.push_back(
            {name, false, [fn](Component& c, int) { (static_cast<T&>(c).*fn)(); }});
    }
    void op(const std::string& name, void (T::*fn)(int)) {
        info_.operations.push_back(
            {name, true, [fn](Component& c, int arg) { (static_cast<T&>(c).*fn)(arg); }});
    }
    bool has_op(std::string_view name) const { return info_.operation(name) != nullptr; }
    // An operation that is a row of data rather than a method of its own.
    void op(const std::string& name, std::function<void(T&)> fn) {
        info_.operations.push_back(
            {name, false, [fn = std::move(fn)](Component& c, int) { fn(static_cast<T&>(c)); }});
    }

    // What has been registered so far, for checks made at the end of a `bind`.
    const ClassInfo& info() const { return info_; }

private:
    template <class M>
    static constexpr bool is_scalar = std::is_arithmetic_v<M> || std::is_same_v<M, std::string> ||
                                      std::is_same_v<M, glm::vec3> || std::is_same_v<M, glm::vec4>;

    template <class M> FieldInfo describe(const std::string& name) {
        FieldInfo f;
        f.name = name;
        if constexpr (is_scalar<M>) {
            f.kind = detail::FieldTraits<M>::kind;
        } else if constexpr (std::is_same_v<M, SceneObject*>) {
            f.kind = FieldKind::Object;
        } else if constexpr (std::is_same_v<M, std::vector<SceneObject*>>) {
            f.kind = FieldKind::ObjectList;
        } else if constexpr (std::is_same_v<M, std::vector<Binding>>) {
            f.kind = FieldKind::Bindings;
        } else if constexpr (std::is_same_v<M, std::vector<std::int32_t>>) {
            f.kind = FieldKind::IntList;
        } else if constexpr (std::is_pointer_v<M>) {
            f.kind = FieldKind::Component;
            f.target_class = std::remove_pointer_t<M>::class_name();
        } else {
            f.kind = FieldKind::ComponentList;
            f.target_class = std::remove_pointer_t<typename M::value_type>::class_name();
        }
        return f;
    }

    template <class Access> void wire(FieldInfo& f, Access access) {
        using M = std::remove_reference_t<decltype(access(nullptr))>;
        if constexpr (is_scalar<M>) {
            f.set = [access](Component* c, const Value& v) { return detail::assign(access(c), v); };
            f.get = [access](const Component* c) {
                return detail::read(access(const_cast<Component*>(c)));
            };
        } else if constexpr (std::is_same_v<M, SceneObject*>) {
            f.set_objects = [access](Component* c, const std::vector<SceneObject*>& v) {
                access(c) = v.empty() ? nullptr : v.front();
            };
            f.get_objects = [access](const Component* c) {
                SceneObject* o = access(const_cast<Component*>(c));
                return o ? std::vector<SceneObject*>{o} : std::vector<SceneObject*>{};
            };
        } else if constexpr (std::is_same_v<M, std::vector<SceneObject*>>) {
            f.set_objects = [access](Component* c, const std::vector<SceneObject*>& v) {
                access(c) = v;
            };
            f.get_objects = [access](const Component* c) {
                return access(const_cast<Component*>(c));
            };
        } else if constexpr (std::is_same_v<M, std::vector<Binding>>) {
            f.set_bindings = [access](Component* c, std::vector<Binding> v) {
                access(c) = std::move(v);
            };
            f.get_bindings = [access](const Component* c) {
                return access(const_cast<Component*>(c));
            };
        } else if constexpr (std::is_same_v<M, std::vector<std::int32_t>>) {
            f.set_ints = [access](Component* c, const std::vector<std::int64_t>& v) {
                std::vector<std::int32_t> out;
                for (std::int64_t x : v) {
                    if (x < INT32_MIN || x > INT32_MAX) return false;
                    out.push_back(static_cast<std::int32_t>(x));
                }
                access(c) = std::move(out);
                return true;
            };
            f.get_ints = [access](const Component* c) {
                const auto& v = access(const_cast<Component*>(c));
                return std::vector<std::int64_t>(v.begin(), v.end());
            };
            // Not one value: the playtest `set` refuses it and a reading finds nothing.
            f.set = [](Component*, const Value&) { return false; };
            f.get = [](const Component*) { return Value{}; };
        } else if constexpr (std::is_pointer_v<M>) {
            using C = std::remove_pointer_t<M>;
            f.set_components = [access](Component* c, const std::vector<Component*>& v) {
                access(c) = v.empty() ? nullptr : static_cast<C*>(v.front());
            };
            f.get_objects = [access](const Component* c) {
                C* target = access(const_cast<Component*>(c));
                return target ? std::vector<SceneObject*>{detail::owner_of(target)}
                              : std::vector<SceneObject*>{};
            };
            f.get_components = [access](const Component* c) {
                C* target = access(const_cast<Component*>(c));
                return target ? std::vector<Component*>{target} : std::vector<Component*>{};
            };
        } else {
            using C = std::remove_pointer_t<typename M::value_type>;
            f.set_components = [access](Component* c, const std::vector<Component*>& v) {
                auto& slot = access(c);
                slot.clear();
                for (Component* x : v)
                    slot.push_back(static_cast<C*>(x));
            };
            f.get_objects = [access](const Component* c) {
                std::vector<SceneObject*> out;
                for (C* x : access(const_cast<Component*>(c)))
                    out.push_back(detail::owner_of(x));
                return out;
            };
            f.get_components = [access](const Component* c) {
                std::vector<Component*> out;
                for (C* x : access(const_cast<Component*>(c)))
                    out.push_back(x);
                return out;
            };
        }
    }

    FieldInfo& add(FieldInfo f) { return info_.fields.emplace_back(std::move(f)); }

    ClassInfo& info_;
};

} // namespace engine
