/*
 * Sorts a scene's shapes in reset, then keeps the sorting current: refresh compares each still
 * shape with the transform, colour and liveness recorded for it, and rebuild merges the live ones
 * again when something differs. A shape lands in one list at most, tested as figure, then moving,
 * then still; shapes under a caught kid or a cat land in none, since those objects are listed
 * whole. The lists hold bare pointers into the scene, so they must not be used after its objects
 * are gone until reset has run again.
 */
#include "app/desktop/render/SceneShapes.h"

#include "app/desktop/render/CameraView.h"
#include "app/desktop/render/CatFigure.h"
#include "app/desktop/render/MeshBuilder.h"
#include "app/desktop/render/PropPlace.h"
#include "engine/animation/Animator.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Shape.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <string>

namespace desktop {
namespace {

bool moves_itself(const engine::SceneObject& o) {
    return o.get<engine::Animator>() || o.get<engine::NavAgent>() ||
           o.get<engine::CharacterMotor>() || o.get<engine::Camera>();
}

bool under_a_mover(const engine::SceneObject& o) {
    for (const engine::SceneObject* p = &o; p; p = p->parent())
        if (moves_itself(*p)) return true;
    return SceneShapes::star_of(o) != nullptr;
}

std::string lower(std::string s) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char outside ASCII can hold.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool live(const engine::Shape& s) {
    return s.is_live();
}

const engine::SceneObject* cat_of(const engine::SceneObject& object) {
    for (const engine::SceneObject* p = &object; p; p = p->parent())
        if (CatFigure::is_cat(*p)) return p;
    return nullptr;
}

// Looks at the direct parent only: a shape nested one level deeper under the group is no floor.
bool is_floor(const engine::SceneObject& o) {
    return o.parent() && o.parent()->name() == "Floors";
}

} // namespace

// The Animator must sit on the shape's own object, not on a parent. The name matches in any case
// and at any place, so "Old_Teacher2" counts.
bool SceneShapes::is_figure(const engine::Shape& shape) {
    const engine::SceneObject& o = shape.object();
    if (shape.mesh != "capsule" || !o.get<engine::Animator>()) return false;
    const std::string name = lower(o.name());
    return name.find("teacher") != std::string::npos || name.find("madam") != std::string::npos;
}

const engine::SceneObject* SceneShapes::kid_of(const engine::SceneObject& object) {
    for (const engine::SceneObject* p = &object; p; p = p->parent())
        if (p->name() == "caught_kid") return p;
    return nullptr;
}

const engine::SceneObject* SceneShapes::star_of(const engine::SceneObject& object) {
    for (const engine::SceneObject* p = &object; p; p = p->parent())
        if (p->tag() == "stars") return p;
    return nullptr;
}

void SceneShapes::reset(const engine::Scene& scene) {
    still_.clear();
    moving_.clear();
    figures_.clear();
    kids_.clear();
    cats_.clear();
    // Made before rebuild runs, which dresses the merged vertices through it.
    looks_ = std::make_unique<RoomLooks>(scene);
    for (const engine::SceneObject* o : scene.objects()) {
        if (o->name() == "caught_kid") kids_.push_back(o);
        if (CatFigure::is_cat(*o)) cats_.push_back(o);
        // The kid or cat itself is listed by now; skipping its shapes keeps them from being drawn
        // a second time beside the figure.
        if (kid_of(*o) || cat_of(*o)) continue;
        for (const auto& c : o->components()) {
            const auto* shape = dynamic_cast<const engine::Shape*>(c.get());
            if (!shape) continue;
            // Tested before the mover check, since a figure carries an Animator and would
            // otherwise be filed as moving.
            if (is_figure(*shape))
                figures_.push_back(shape);
            else if (under_a_mover(*o))
                moving_.push_back(shape);
            else
                still_.push_back(
                    {shape, PropPlace::world(*o), shape->colour, live(*shape), is_floor(*o)});
        }
    }
    rebuild();
}

// The move from still to moving goes one way: a shape that stops again stays in the moving list
// until the next reset.
bool SceneShapes::refresh() {
    bool changed = false;
    std::vector<const engine::Shape*> now_moving;
    for (Still& s : still_) {
        const bool on = live(*s.shape);
        const glm::mat4 world = PropPlace::world(s.shape->object());
        // Compared exactly, so the smallest difference counts. The loop leaves the entry's record
        // as it is, because the entry is erased below.
        if (world != s.world) {
            now_moving.push_back(s.shape);
            changed = true;
            continue;
        }
        if (on != s.live || s.shape->colour != s.colour) changed = true;
        s.live = on;
        s.colour = s.shape->colour;
    }
    if (!now_moving.empty()) {
        // Erased after the loop, not within it, as removing entries there would invalidate the
        // iteration.
        std::erase_if(still_, [&](const Still& s) {
            return std::find(now_moving.begin(), now_moving.end(), s.shape) != now_moving.end();
        });
        moving_.insert(moving_.end(), now_moving.begin(), now_moving.end());
    }
    if (changed) rebuild();
    return changed;
}

void SceneShapes::rebuild() {
    // An array has the ordering std::map needs, which glm::vec4 lacks. The floor flag is part of
    // it, so a floor and a wall of the same colour get separate batches.
    const auto key = [](glm::vec4 c, bool floor) {
        return std::array<float, 5>{c.r, c.g, c.b, c.a, floor ? 1.0f : 0.0f};
    };
    std::map<std::array<float, 5>, std::size_t> slot;
    // Also brings a list that take_batches moved from back to a known empty state.
    batches_.clear();
    for (const Still& s : still_) {
        if (!s.live) continue;
        // Offers the index a new batch would get: red takes 0, blue takes 1, and a second red
        // finds 0 and joins it. Indices stay good when batches_ reallocates; pointers would not.
        auto [it, fresh] = slot.try_emplace(key(s.colour, s.floor), batches_.size());
        if (fresh) batches_.push_back({s.colour, s.floor, {}});
        std::vector<Vertex>& vertices = batches_[it->second].vertices;
        // Marks where this shape's vertices begin in the shared list, so dress can tell them from
        // those merged earlier.
        const std::size_t first = vertices.size();
        MeshBuilder(vertices).add(s.shape->mesh, s.shape->center, s.shape->size,
                                  glm::vec3(s.colour), s.world);
        if (looks_) looks_->dress(vertices, first, s.shape->object());
    }
}

// Goes by the liveness last recorded by reset or refresh, while the other getters ask the objects
// at each call.
std::vector<const engine::Shape*> SceneShapes::still() const {
    std::vector<const engine::Shape*> out;
    for (const Still& s : still_)
        if (s.live) out.push_back(s.shape);
    return out;
}

std::vector<const engine::Shape*> SceneShapes::moving() const {
    std::vector<const engine::Shape*> out;
    for (const engine::Shape* s : moving_)
        if (live(*s)) out.push_back(s);
    return out;
}

std::vector<const engine::SceneObject*> SceneShapes::kids() const {
    std::vector<const engine::SceneObject*> out;
    for (const engine::SceneObject* k : kids_)
        if (k->active()) out.push_back(k);
    return out;
}

std::vector<const engine::SceneObject*> SceneShapes::cats() const {
    std::vector<const engine::SceneObject*> out;
    for (const engine::SceneObject* c : cats_)
        if (c->get<engine::Shape>()->is_live()) out.push_back(c);
    return out;
}

std::vector<const engine::Shape*> SceneShapes::figures() const {
    std::vector<const engine::Shape*> out;
    for (const engine::Shape* s : figures_)
        if (live(*s)) out.push_back(s);
    return out;
}

} // namespace desktop
