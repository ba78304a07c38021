/*
 * Answers lookups in the class tables by exact name, giving null or false when nothing matches.
 * The registry also resets class-level fields through their stored setters; these receive a null
 * component because they write to a shared slot, not to an instance.
 */
#include "engine/core/Reflection.h"

#include "engine/core/Component.h"

namespace engine {

const char* to_string(FieldKind kind) {
    switch (kind) {
    case FieldKind::Int:
        return "an integer";
    case FieldKind::Float:
        return "a number";
    case FieldKind::Bool:
        return "true or false";
    case FieldKind::String:
        return "a string";
    case FieldKind::Vec3:
        return "[x, y, z]";
    case FieldKind::Vec4:
        return "[a, b, c, d]";
    case FieldKind::IntList:
        return "an array of integers";
    case FieldKind::Object:
        return "an object path";
    case FieldKind::ObjectList:
        return "an array of object paths";
    case FieldKind::Component:
        return "the path of an object with the component";
    case FieldKind::ComponentList:
        return "an array of paths of objects with the component";
    case FieldKind::Bindings:
        return "an array of calls";
    }
    return "?";
}

// Bindings count as references because each one holds a component pointer.
bool is_reference(FieldKind kind) {
    return kind == FieldKind::Object || kind == FieldKind::ObjectList ||
           kind == FieldKind::Component || kind == FieldKind::ComponentList ||
           kind == FieldKind::Bindings;
}

// The first match wins. The pointer aims into the vector, so adding another field can invalidate
// it.
const FieldInfo* ClassInfo::field(std::string_view field_name) const {
    for (const FieldInfo& f : fields)
        if (f.name == field_name) return &f;
    return nullptr;
}

bool ClassInfo::has_trait(std::string_view trait) const {
    for (const std::string& t : traits)
        if (t == trait) return true;
    return false;
}

const OperationInfo* ClassInfo::operation(std::string_view operation_name) const {
    for (const OperationInfo& o : operations)
        if (o.name == operation_name) return &o;
    return nullptr;
}

const ClassInfo* ClassRegistry::find(std::string_view name) const {
    auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : it->second.get();
}

// Sorted by class name, as the map is; the registry keeps ownership.
std::vector<const ClassInfo*> ClassRegistry::all() const {
    std::vector<const ClassInfo*> out;
    for (auto& [name, info] : classes_)
        out.push_back(info.get());
    return out;
}

// Scalars regain the value recorded at registration. Reference fields have no `set`, so they fall
// through to the clearing step at the end.
void ClassRegistry::reset_statics() const {
    for (auto& [name, info] : classes_)
        for (const FieldInfo& f : info->fields)
            if (f.is_static && f.set && !std::holds_alternative<std::monostate>(f.static_default))
                f.set(nullptr, f.static_default);
    clear_static_references();
}

void ClassRegistry::clear_static_references() const {
    for (auto& [name, info] : classes_)
        for (const FieldInfo& f : info->fields) {
            if (!f.is_static) continue;
            // An empty list turns a single reference into null and empties a list of them. Scalars
            // have none of these setters and keep their values.
            if (f.set_objects)
                f.set_objects(nullptr, {});
            else if (f.set_components)
                f.set_components(nullptr, {});
            else if (f.set_bindings)
                f.set_bindings(nullptr, {});
        }
}

// Built on first use, so callers don't depend on the initialization order of globals.
ClassRegistry& classes() {
    static ClassRegistry registry;
    return registry;
}

namespace detail {
// Defined here because the header only forward-declares Component, so its templates can't call
// into one.
SceneObject* owner_of(const Component* c) {
    return c ? &c->object() : nullptr;
}
} // namespace detail

} // namespace engine
