/*
 * Builds a Scene from JSON in two passes. The first goes through the included files and then the
 * file's own objects, making objects and components and setting plain fields; references are only
 * noted, since their targets may not exist yet. The second looks the noted paths up once the
 * objects are made. Problems are gathered in a list as the work goes on, and at the end either the
 * scene is handed over or one SceneError carries them all. The notes point into the JSON
 * documents, so these must live until the second pass is done.
 */
#include "engine/scene/SceneLoader.h"

#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneDocuments.h"
#include "engine/scene/detail/SceneJson.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace engine {
namespace {

using Json = nlohmann::json;

// No number in a scene is larger either way: the house is tens of metres, its delays seconds.
// Past this a size or a position only breaks what is built from it (a walkable mesh's grid, a
// physics shape), and a float could not hold much more.
constexpr double kLargestNumber = 100000;
// What of a wrong value an error message quotes.
constexpr std::size_t kQuoted = 40;

// A wrong value as an error quotes it: a short one whole, a long one cut (the text's nesting
// is bounded, so writing it out cannot run deep).
std::string quote(const Json& j) {
    std::string text = j.dump();
    if (text.size() > kQuoted) text = text.substr(0, kQuoted) + "...";
    return text;
}

// A number a scene may hold: finite, and not past kLargestNumber either way.
bool sane(double x) {
    // The limit itself is allowed: 100000 passes, 100000.5 does not.
    return std::isfinite(x) && std::abs(x) <= kLargestNumber;
}

// Good for one scene: build() moves the scene out at the end. file_ is the file now being worked
// on, which fail() puts in front of its messages, so it has to be switched whenever the work moves
// to another file.
class Builder {
public:
    Builder(Engine& engine, std::string file, std::string name)
        : file_(std::move(file)), scene_(std::make_unique<Scene>(engine, std::move(name))) {}

    std::unique_ptr<Scene> build(const Json& root) {
        // The top file counts as being loaded too, so an included file that includes it back is
        // caught as a circle.
        including_.push_back(canonical(file_));
        objects_of(root);
        const std::string top = file_;
        for (auto& p : pending_) {
            // Back to the file the reference was written in, so that its errors name that one and
            // not the top file.
            file_ = p.file;
            resolve(p);
        }
        file_ = top;
        // Music is taken from the top file alone; an included file may hold the key, but it has no
        // effect there. The object test is needed because objects_of only records an error for
        // another kind of root.
        if (root.is_object() && root.contains("music")) music(root["music"]);
        return finish();
    }

private:
    // A reference waiting for the second pass. It owns neither the component (the scene does), nor
    // the field description (its class does), nor the value, which lies inside a JSON document.
    struct PendingRef {
        Component* component;
        const FieldInfo* field;
        const Json* value;
        std::string where;
        std::string file; // where the reference was written, for its errors
    };

    // The objects of one file: first those of the files it includes, then its own.
    void objects_of(const Json& root) {
        if (!root.is_object()) {
            fail("", "the file must hold an object with \"objects\"");
            return;
        }
        for (auto& [key, value] : root.items())
            if (key != "objects" && key != "music" && key != "include")
                fail("", "unknown key \"" + key + "\"");
        // Included objects are made first, so that this file's own objects can name them as
        // "parent".
        if (root.contains("include")) include(root["include"]);
        // The key is required even in a file that only includes others: leaving it out gives the
        // same error as a wrong type.
        const Json* objects = root.contains("objects") ? &root["objects"] : nullptr;
        if (!objects || !objects->is_array())
            fail("", "\"objects\" must be an array");
        else
            for (const Json& o : *objects)
                create(o, nullptr);
    }

    void include(const Json& names) {
        if (!names.is_array()) {
            fail("include", "expected an array of scene names");
            return;
        }
        for (const Json& n : names) {
            if (!n.is_string()) {
                fail("include", "expected a scene name, got " + quote(n));
                continue;
            }
            // Names are relative to the including file: from `scenes/level.json` the directory is
            // `scenes/`. Without a slash find_last_of gives npos, npos + 1 wraps to 0, and the
            // directory is empty.
            const std::string dir = file_.substr(0, file_.find_last_of('/') + 1);
            const std::string path = dir + n.get<std::string>() + ".json";
            // By where the file really is, so that "../scenes/house" is the house too.
            const std::string real = canonical(path);
            // Only files still open are listed, so this finds circles, not repeats. A file
            // included twice side by side is read twice, and its root objects are then reported as
            // having the same name.
            if (std::find(including_.begin(), including_.end(), real) != including_.end()) {
                fail("include", path + " is already being loaded: scenes may not include "
                                       "each other in a circle");
                continue;
            }
            std::shared_ptr<const Json> document;
            try {
                document = read_scene_document(path);
            } catch (const SceneError& e) {
                // The message already begins with the file's name, so it goes in without the
                // prefix fail() would add.
                errors_.push_back(e.what());
                continue;
            }
            if (!document) {
                fail("include", "cannot read " + path);
                continue;
            }
            // Held for the second pass, which resolves the references it holds.
            const Json& root = *included_.emplace_back(std::move(document));
            // Problems inside the included file name that file.
            std::string outer = std::exchange(file_, path);
            including_.push_back(real);
            objects_of(root);
            including_.pop_back();
            file_ = std::move(outer);
        }
    }

    std::unique_ptr<Scene> finish() {
        // One message to a line, in the order found: first those of the objects and plain fields,
        // then those of the references, then those of the music.
        if (!errors_.empty()) {
            std::string all;
            for (auto& e : errors_)
                all += (all.empty() ? "" : "\n") + e;
            throw SceneError(all);
        }
        return std::move(scene_);
    }

    // weakly_canonical also takes a path whose last parts do not exist, so a missing file still
    // gets a comparable name and is reported when it is read. If it fails, the path is compared as
    // written.
    static std::string canonical(const std::string& path) {
        std::error_code ec;
        const std::filesystem::path real = std::filesystem::weakly_canonical(path, ec);
        return ec ? path : real.string();
    }

    // Reads like `a.json: /Canvas: what is wrong`; without a place the middle part is left out.
    // Recording a problem does not stop the load, so callers must leave the bad value alone and go
    // on.
    void fail(const std::string& where, const std::string& what) {
        errors_.push_back(file_ + ": " + (where.empty() ? "" : where + ": ") + what);
    }

    static constexpr const char* kNumbersRule =
        "numbers in a scene are finite and at most 100000 either way";

    // An array of n numbers, whatever their size.
    static bool numbers_of_any_size(const Json& j, std::size_t n) {
        if (!j.is_array() || j.size() != n) return false;
        for (auto& x : j)
            if (!x.is_number()) return false;
        return true;
    }

    static bool numbers(const Json& j, std::size_t n) {
        if (!j.is_array() || j.size() != n) return false;
        for (auto& x : j)
            if (!x.is_number() || !sane(x.get<double>())) return false;
        return true;
    }

    static std::optional<glm::vec3> vec3(const Json& j) {
        if (!numbers(j, 3)) return std::nullopt;
        return glm::vec3(j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
    }

    // Where errors are placed is only written out for an error: a scene has thousands of
    // objects and fields, and it loads for every level.
    void create(const Json& j, SceneObject* parent) {
        // Only an object is searched for the key; for anything else the iterator is end(), and the
        // one test below covers both cases.
        const Json::const_iterator named = j.is_object() ? j.find("name") : j.end();
        if (named == j.end() || !named->is_string() ||
            named->get_ref<const std::string&>().empty()) {
            // Its children are skipped with it, so references to them are reported as well in the
            // second pass.
            fail(parent ? parent->path() : "objects", "an object without a \"name\"");
            return;
        }
        const std::string& name = named->get_ref<const std::string&>();
        // "parent" counts only on an object listed at the top of a file. On a nested one it is not
        // picked up here and ends as an unknown key below.
        const Json::const_iterator placed = parent ? j.end() : j.find("parent");
        if (placed != j.end()) {
            // at_path sees only what has been made so far, which is why the parent has to come
            // earlier in the file or in an included one.
            SceneObject* under = placed->is_string()
                                     ? scene_->at_path(placed->get_ref<const std::string&>())
                                     : nullptr;
            if (!under) {
                fail("/" + name, "\"parent\" must be the path of an object made before it, got " +
                                     quote(*placed));
                return;
            }
            parent = under;
        }
        const auto parent_path = [parent] { return parent ? parent->path() : std::string(); };
        // Paths are split at slashes, so at_path could not reach an object with one in its name.
        if (name.find('/') != std::string::npos) {
            fail(parent_path() + "/" + name, "a name may not hold '/'");
            return;
        }
        // By a set of names per parent: a walk over the siblings for each would make a load
        // grow with the square of their number.
        if (!names_under_[parent].insert(name).second)
            fail(parent_path() + "/" + name, "two objects of this name under one parent");

        // An object whose name is already taken is made all the same, so that the problems inside
        // it are reported in the same run.
        SceneObject& o = scene_->create_object(name, parent);
        // nlohmann's objects are walked in key order, not as the file has them: "children" comes
        // before "components", and "position" after both. Nothing set here may count on the order
        // written in the file.
        for (auto& [key, value] : j.items()) {
            const std::string_view k = key; // compared by length first: thousands of keys a load
            if (k == "name" || (k == "parent" && placed != j.end())) continue;
            std::optional<glm::vec3> v;
            const bool transform = k == "position" || k == "scale" || k == "rotation";
            // Empty both for a wrong type and for a number past the limit; the branches at the end
            // of the chain tell the two apart.
            if (transform) v = vec3(value);
            // Each branch tests the key and the type of its value together, so a known key with a
            // wrong value falls through to the error branches.
            if (k == "tag" && value.is_string())
                o.set_tag(value.get_ref<const std::string&>());
            else if (k == "active" && value.is_boolean())
                o.set_active(value.get<bool>());
            else if (v && k == "position")
                o.set_local_position(*v);
            else if (v && k == "scale")
                o.set_local_scale(*v);
            else if (v && k == "rotation")
                o.set_local_rotation(euler(*v));
            else if (k == "components" && value.is_array()) {
                for (const Json& c : value)
                    component(o, c);
            } else if (k == "children" && value.is_array()) {
                for (const Json& c : value)
                    create(c, &o);
            } else if (transform && numbers_of_any_size(value, 3)) {
                fail(o.path(), "\"" + key + "\" holds " + quote(value) + ": " + kNumbersRule);
            } else if (transform || k == "tag" || k == "active" || k == "components" ||
                       k == "children") {
                fail(o.path(), "\"" + key + "\" has the wrong type");
            } else {
                fail(o.path(), "unknown key \"" + key + "\"");
            }
        }
    }

    // Degrees about x (pitch), y (yaw) and z (roll), applied roll, pitch, then yaw.
    static glm::quat euler(glm::vec3 degrees) {
        const glm::vec3 r = glm::radians(degrees);
        // A quaternion product acts from right to left, so roll stands last to be applied first.
        // With (0, 90, 0) only the yaw is left, and it turns +z to +x.
        return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
               glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    }

    // "/Canvas/Panel: Class", and ".field" when a field is named.
    static std::string where_in(const SceneObject& o, const std::string& cls,
                                const std::string& field = {}) {
        return o.path() + ": " + cls + (field.empty() ? "" : "." + field);
    }

    void component(SceneObject& o, const Json& j) {
        const Json::const_iterator named = j.is_object() ? j.find("class") : j.end();
        if (named == j.end() || !named->is_string()) {
            fail(o.path(), "a component without a \"class\"");
            return;
        }
        const std::string& cls = named->get_ref<const std::string&>();
        const ClassInfo* info = classes().find(cls);
        if (!info) {
            fail(where_in(o, cls), "unknown class");
            return;
        }
        // Added before its fields are read: the pending references need the component's final
        // address, which stays the same while the scene owns it.
        Component& c = scene_->add_component(o, info->create());
        // One flag for each field of the class, by its position in the list, for the check on
        // missing references below.
        std::vector<bool> seen(info->fields.size(), false);
        for (auto& [key, value] : j.items()) {
            const std::string_view k = key;
            if (k == "class") continue;
            if (k == "enabled") {
                if (value.is_boolean())
                    c.set_enabled(value.get<bool>());
                else
                    fail(where_in(o, cls, key), "must be true or false");
                continue;
            }
            const FieldInfo* f = info->field(key);
            if (!f) {
                fail(where_in(o, cls, key), "no such field");
                continue;
            }
            if (f->is_static) {
                fail(where_in(o, cls, key), "a class-level field is not set by a scene");
                continue;
            }
            // The field description is an element of info->fields, so the pointer difference is
            // its index.
            seen[static_cast<std::size_t>(f - info->fields.data())] = true;
            // References wait for the second pass; other values are set at once. The address of
            // the value is kept, so the document must not change or go away before then.
            if (is_reference(f->kind))
                pending_.push_back({&c, f, &value, where_in(o, cls, key), file_});
            else if (std::string why = scalar(c, *f, value); !why.empty())
                fail(where_in(o, cls, key), why);
        }
        // A required reference that was left out is an error. Plain fields left out keep the value
        // the component was made with, and a missing list of calls is simply empty. A reference
        // written as null counts as seen here and is judged in resolve().
        for (std::size_t i = 0; i < info->fields.size(); ++i) {
            const FieldInfo& f = info->fields[i];
            if (!seen[i] && !f.is_static && !f.optional && is_reference(f.kind) &&
                f.kind != FieldKind::Bindings)
                fail(where_in(o, cls, f.name), "is not set");
        }
    }

    // Sets the field; what is wrong with the value, or nothing.
    static std::string scalar(Component& c, const FieldInfo& f, const Json& j) {
        // The list is checked in full before set_ints runs, so a bad one leaves the field alone.
        // With at_least 1, `[3, 0]` fails on the 0.
        if (f.kind == FieldKind::IntList) {
            std::vector<std::int64_t> numbers;
            bool ok = j.is_array();
            // For a value that is not an array the loop runs over an empty one, and ok is already
            // false.
            for (const Json& x : ok ? j : Json::array()) {
                ok = ok && x.is_number_integer();
                if (ok) numbers.push_back(x.get<std::int64_t>());
            }
            for (std::int64_t x : numbers)
                ok = ok && (!f.at_least || x >= *f.at_least);
            if (!ok || !f.set_ints(&c, numbers))
                return std::string("expected ") + to_string(f.kind) +
                       (f.at_least ? " of at least " + std::to_string(*f.at_least) : "") +
                       ", got " + quote(j);
            return {};
        }
        // Starts out holding nothing; if it still does after the switch, the value did not suit
        // the field.
        Value v;
        switch (f.kind) {
        case FieldKind::Int:
            // 2.0 is refused here, as JSON text with a fraction is read as a floating number. A
            // Float field does take a whole 2.
            if (j.is_number_integer()) v = j.get<std::int64_t>();
            break;
        case FieldKind::Float:
            if (j.is_number() && sane(j.get<double>())) v = j.get<double>();
            break;
        case FieldKind::Bool:
            if (j.is_boolean()) v = j.get<bool>();
            break;
        case FieldKind::String:
            if (j.is_string()) v = j.get<std::string>();
            break;
        case FieldKind::Vec3:
            if (auto x = vec3(j)) v = *x;
            break;
        case FieldKind::Vec4:
            if (numbers(j, 4))
                v = glm::vec4(j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
                              j[3].get<float>());
            break;
        default:
            break;
        }
        // True for any number or array of the right shape, even a fitting one; it means something
        // only together with an empty v, where size is the one thing left to be wrong.
        const bool out_of_range = (f.kind == FieldKind::Float && j.is_number()) ||
                                  ((f.kind == FieldKind::Vec3 || f.kind == FieldKind::Vec4) &&
                                   numbers_of_any_size(j, f.kind == FieldKind::Vec3 ? 3 : 4));
        if (std::holds_alternative<std::monostate>(v) && out_of_range)
            return "got " + quote(j) + ": " + kNumbersRule;
        // set() can also refuse a value of the right type, which gives the same message.
        if (std::holds_alternative<std::monostate>(v) || !f.set(&c, v))
            return std::string("expected ") + to_string(f.kind) + ", got " + quote(j);
        // Choices must be on String fields only, since get_ref needs the JSON value to be a
        // string. The field has been set by now, but the returned error makes the whole load fail.
        if (!f.choices.empty() && std::find(f.choices.begin(), f.choices.end(),
                                            j.get_ref<const std::string&>()) == f.choices.end()) {
            std::string allowed;
            for (auto& ch : f.choices)
                allowed += (allowed.empty() ? "" : ", ") + ch;
            return "expected one of " + allowed + ", got " + quote(j);
        }
        return {};
    }

    // Reports the problem itself, so callers only test for null and must not add a second message.
    SceneObject* object_at(const Json& j, const std::string& where) {
        if (!j.is_string()) {
            fail(where, "expected an object path, got " + quote(j));
            return nullptr;
        }
        SceneObject* o = scene_->at_path(j.get<std::string>());
        if (!o) fail(where, "no object at " + quote(j));
        return o;
    }

    Component* component_at(const Json& j, const std::string& cls, const std::string& where) {
        SceneObject* o = object_at(j, where);
        if (!o) return nullptr;
        const ClassInfo* info = classes().find(cls);
        // A class name that is not registered ends in the same message as a component the object
        // lacks.
        Component* c = info ? o->get(*info) : nullptr;
        if (!c) fail(where, o->path() + " has no " + cls);
        return c;
    }

    void resolve(const PendingRef& p) {
        const Json& j = *p.value;
        const FieldInfo& f = *p.field;
        // Null is a way of saying "none": an optional field keeps what it was made with, a
        // required one is reported.
        if (j.is_null()) {
            if (!f.optional) fail(p.where, "is not set");
            return;
        }
        switch (f.kind) {
        case FieldKind::Object:
            if (SceneObject* o = object_at(j, p.where)) f.set_objects(p.component, {o});
            break;
        case FieldKind::Component:
            if (Component* c = component_at(j, f.target_class, p.where))
                f.set_components(p.component, {c});
            break;
        case FieldKind::ObjectList:
        case FieldKind::ComponentList: {
            if (!j.is_array()) {
                fail(p.where, "expected an array of object paths, got " + quote(j));
                break;
            }
            std::vector<SceneObject*> objects;
            std::vector<Component*> components;
            // The loop goes on after a bad entry so that each gets its own message, numbered from
            // 0 as in `[2]`. The field is set only when every entry was found.
            bool ok = true;
            for (std::size_t i = 0; i < j.size(); ++i) {
                const std::string at = p.where + "[" + std::to_string(i) + "]";
                if (f.kind == FieldKind::ObjectList) {
                    SceneObject* o = object_at(j[i], at);
                    ok = ok && o;
                    objects.push_back(o);
                } else {
                    Component* c = component_at(j[i], f.target_class, at);
                    ok = ok && c;
                    components.push_back(c);
                }
            }
            if (!ok) break;
            if (f.kind == FieldKind::ObjectList)
                f.set_objects(p.component, objects);
            else
                f.set_components(p.component, components);
            break;
        }
        case FieldKind::Bindings:
            bindings(p);
            break;
        default:
            break;
        }
    }

    void bindings(const PendingRef& p) {
        const Json& j = *p.value;
        if (!j.is_array()) {
            fail(p.where, "expected an array of calls");
            return;
        }
        std::vector<Binding> out;
        for (std::size_t i = 0; i < j.size(); ++i) {
            const std::string at = p.where + "[" + std::to_string(i) + "]";
            const Json& b = j[i];
            if (!b.is_object() || !b.contains("target") || !b.contains("call") ||
                !b["call"].is_string()) {
                fail(at, "a call needs \"target\" and \"call\": \"Class.operation\"");
                continue;
            }
            const std::string call = b["call"];
            // Split at the first dot: `Door.open` gives class Door and operation open, while
            // `A.b.c` would look for an operation `b.c` in A.
            const auto dot = call.find('.');
            if (dot == std::string::npos) {
                fail(at, "\"call\" must read \"Class.operation\", got \"" + call + "\"");
                continue;
            }
            const std::string cls = call.substr(0, dot), op = call.substr(dot + 1);
            Component* target = component_at(b["target"], cls, at);
            if (!target) continue;
            // The operation is looked up in the class of the component found.
            const OperationInfo* info = target->class_info().operation(op);
            if (!info) {
                fail(at, "no operation \"" + op + "\" in " + cls);
                continue;
            }
            Binding binding{target, info, std::nullopt};
            if (b.contains("arg")) {
                if (!b["arg"].is_number_integer())
                    fail(at, "\"arg\" must be an integer");
                else
                    binding.argument = b["arg"].get<int>();
            }
            // The argument must be there exactly when the operation takes one. A wrongly typed
            // "arg" stays unset, so an operation that needs it gets this message in addition to
            // the one above.
            if (info->takes_int != binding.argument.has_value()) {
                fail(at, cls + "." + op +
                             (info->takes_int ? " takes an integer \"arg\"" : " takes no \"arg\""));
                continue;
            }
            out.push_back(binding);
        }
        // Calls that failed are left out here; their recorded errors keep the scene from being
        // handed over.
        p.field->set_bindings(p.component, std::move(out));
    }

    void music(const Json& j) {
        if (j.is_null()) return;
        // The path must lead to an object with an AudioSource; the scene keeps the object, not the
        // component.
        if (Component* c = component_at(j, "AudioSource", "music")) scene_->music = &c->object();
    }

    std::string file_;
    std::unique_ptr<Scene> scene_;
    std::vector<PendingRef> pending_;
    // Real paths of the files now open, the top file first; each include pushes one and pops it
    // when done.
    std::vector<std::string> including_;
    std::vector<std::shared_ptr<const Json>> included_; // pending references point into them
    std::vector<std::string> errors_;
    // Null stands for the roots, so root names must be unique across the top file and all it
    // includes.
    std::unordered_map<const SceneObject*, std::unordered_set<std::string>> names_under_;
};

} // namespace

std::unique_ptr<Scene> load_scene_text(Engine& engine, const std::string& text,
                                       const std::string& file, const std::string& name) {
    const Json root = parse_scene_text(text, file);
    // The Builder is gone at the end of this statement, before root, which its pending references
    // point into.
    return Builder(engine, file, name).build(root);
}

std::unique_ptr<Scene> load_scene_file(Engine& engine, const std::string& file,
                                       const std::string& name) {
    const std::shared_ptr<const Json> root = read_scene_document(file);
    // Null means the file is missing or cannot be read; other failures have already been thrown
    // with their own message.
    if (!root) throw SceneError(file + ": cannot read the scene file");
    return Builder(engine, file, name).build(*root);
}

} // namespace engine
