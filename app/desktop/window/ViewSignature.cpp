#include "app/desktop/window/ViewSignature.h"

#include "app/desktop/render/SightCone.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/core/Fingerprint.h"
#include "engine/core/Reflection.h"
#include "engine/navigation/NavAgent.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"

#include <string_view>
#include <variant>

namespace desktop {
namespace {

void add_text(engine::Fingerprint& f, std::string_view text) {
    f.add(text.size());
    f.mix(text.data(), text.size());
}

void add_value(engine::Fingerprint& f, const engine::Value& v) {
    f.add(v.index());
    std::visit(
        [&f](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::string>)
                add_text(f, x);
            else if constexpr (!std::is_same_v<T, std::monostate>)
                f.add(x);
        },
        v);
}

bool scalar(engine::FieldKind kind) {
    using K = engine::FieldKind;
    return kind == K::Int || kind == K::Float || kind == K::Bool || kind == K::String ||
           kind == K::Vec3 || kind == K::Vec4;
}

// What the class's own fields say, and the state a figure, an agent or an effect is drawn from.
void add_component(engine::Fingerprint& f, const engine::Component& c) {
    const engine::ClassInfo& info = c.class_info();
    f.add(&info);
    f.add(c.enabled());
    for (const engine::FieldInfo& field : info.fields)
        if (!field.is_static && scalar(field.kind) && field.get) add_value(f, field.get(&c));
    if (const auto* a = dynamic_cast<const engine::Animator*>(&c)) {
        f.add(a->finished());
        for (const auto& [flag, on] : a->flags()) {
            add_text(f, flag);
            f.add(on);
        }
    } else if (const auto* p = dynamic_cast<const engine::ParticleSystem*>(&c)) {
        f.add(p->playing());
    } else if (const auto* n = dynamic_cast<const engine::NavAgent*>(&c)) {
        f.add(n->has_path());
    }
}

} // namespace

std::uint64_t ViewSignature::of(const engine::Engine& engine, glm::ivec2 viewport) {
    engine::Fingerprint f;
    f.add(viewport);
    f.add(engine.scene_generation());
    const engine::Camera* camera =
        engine.has_scene() ? engine::Camera::active(engine.scene()) : nullptr;
    f.add(camera); // compared within one scene only: the generation tells scenes apart
    if (!camera) return f.value(); // the sky's colour alone
    f.add(engine.time().now() / kTimeGrain);
    f.add(SightCone::chasing());
    for (const engine::SceneObject* o : engine.scene().objects()) {
        f.add(o);
        f.add(o->parent());
        f.add(o->active());
        f.add(o->local_position());
        f.add(o->local_rotation());
        f.add(o->local_scale());
        add_text(f, o->name());
        add_text(f, o->tag());
        for (const auto& c : o->components())
            add_component(f, *c);
    }
    // Class-level fields, once each.
    for (const engine::ClassInfo* info : engine::classes().all())
        for (const engine::FieldInfo& field : info->fields)
            if (field.is_static && scalar(field.kind) && field.get)
                add_value(f, field.get(nullptr));
    return f.value();
}

} // namespace desktop
