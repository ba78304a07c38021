/*
 * Flattens a scene's colliders into a top-down plan of one storey. Each collider is reduced to its
 * outline in x and z and its range of heights, kept if it reaches into the storey's band, and
 * sorted into a kind by its flags, tag, animators and ancestors; the first test that fits decides.
 * Afterwards the room labels are thinned to one each, and the walkable triangles and the start
 * mark are added. Height is y in the scene, so the y of a 2D point here is the scene's z.
 */
#include "app/map/FloorMap.h"

#include "engine/animation/Animator.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Shape.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <map>

namespace app {
namespace {

// One collider seen from above. A box fills `outline` and leaves `radius` at 0; a round shape does
// the opposite. `bottom` and `top` are world heights, and `lo` and `hi` the bounding rectangle on
// the plan.
struct Solid {
    std::vector<glm::vec2> outline; // convex hull in x, z; empty for a circle
    glm::vec2 centre{0, 0};
    float radius = 0;
    float bottom = 0, top = 0;
    glm::vec2 lo{0, 0}, hi{0, 0};
};

// Sorts the points from left to right, then walks them forwards for one side of the hull and
// backwards for the other, dropping points that do not turn left. Needs at least one point,
// because the second loop starts from size() - 1.
std::vector<glm::vec2> convex_hull(std::vector<glm::vec2> p) {
    std::sort(p.begin(), p.end(),
              [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Positive when o, a, b turn left, and 0 when they lie on a line or coincide. Dropping the
    // zeros matters: an upright box gives each plan corner twice, and the hull must come out with
    // four points, not eight.
    const auto cross = [](glm::vec2 o, glm::vec2 a, glm::vec2 b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<glm::vec2> hull(2 * p.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p[i]) <= 0)
            --k;
        hull[k++] = p[i];
    }
    // `t` guards the finished first side: the walk back may only remove points it has added
    // itself.
    for (std::size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], p[i - 1]) <= 0)
            --k;
        hull[k++] = p[i - 1];
    }
    // The walk back ends on the starting point, so the last entry repeats the first and is cut
    // off.
    hull.resize(k > 1 ? k - 1 : k);
    return hull;
}

// Works out the world position of a collider as the object places it: scale first, then rotation,
// then position. Round shapes are taken as upright, with the rotation moving only their centre.
Solid solid_of(const engine::SceneObject& o, const engine::Collider& c) {
    const glm::vec3 pos = o.position(), scale = o.scale();
    const glm::quat rot = o.rotation();
    Solid s;
    const glm::vec3 centre = pos + rot * (scale * c.center);
    if (c.kind() == engine::Collider::Shape::box) {
        std::vector<glm::vec2> corners;
        s.bottom = std::numeric_limits<float>::max();
        s.top = std::numeric_limits<float>::lowest();
        // The three low bits of i pick the side on each axis: i = 5 (binary 101) is +x, -y, +z.
        // Half of `size` goes each way, as it is the full extent.
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 sign((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f,
                                 (i & 4) ? 0.5f : -0.5f);
            const glm::vec3 w = pos + rot * (scale * (c.center + sign * c.size));
            corners.emplace_back(w.x, w.z);
            s.bottom = std::min(s.bottom, w.y);
            s.top = std::max(s.top, w.y);
        }
        // A tilted box casts a shadow with up to six corners, so the outline is the hull of all
        // eight and not just the base.
        s.outline = convex_hull(corners);
        s.lo = s.hi = s.outline.front();
        for (auto& p : s.outline) {
            s.lo = glm::min(s.lo, p);
            s.hi = glm::max(s.hi, p);
        }
        s.centre = (s.lo + s.hi) * 0.5f;
        return s;
    }
    // The widest scale counts, so an unevenly scaled round shape is still drawn as a circle. A
    // sphere also takes the vertical scale into account.
    const float wide = std::max(scale.x, scale.z);
    s.centre = {centre.x, centre.z};
    s.radius =
        c.radius * (c.kind() == engine::Collider::Shape::sphere ? std::max(wide, scale.y) : wide);
    // The half height is never below the radius: radius 0.5 with height 0.6 gives 0.5, not 0.3, as
    // the round ends alone are that tall.
    const float half = c.kind() == engine::Collider::Shape::sphere
                           ? s.radius
                           : std::max(c.radius * wide, c.height * scale.y * 0.5f);
    s.bottom = centre.y - half;
    s.top = centre.y + half;
    s.lo = s.centre - glm::vec2(s.radius);
    s.hi = s.centre + glm::vec2(s.radius);
    return s;
}

constexpr float kRoomArea = 4.0f; // m²: smaller floors go unnamed

// In a band from 0.1 to 2.0 a top at 0.105 is outside, since it must rise above 0.11.
bool overlaps(const Solid& s, float lo, float hi) {
    constexpr float kEdge = 0.01f; // touching a band's edge is not being in it
    return s.bottom < hi - kEdge && s.top > lo + kEdge;
}

// Starts at the parent, so the object's own name does not count.
bool has_ancestor_named(const engine::SceneObject& o, std::string_view name) {
    for (const engine::SceneObject* p = o.parent(); p; p = p->parent())
        if (p->name() == name) return true;
    return false;
}

// The door Animator a leaf swings on: its own or an ancestor's.
const engine::Animator* door_of(const engine::SceneObject& o) {
    for (const engine::SceneObject* p = &o; p; p = p->parent())
        if (const auto* a = p->get<engine::Animator>(); a && a->clip == "door") return a;
    return nullptr;
}

// "Landing2" is part of the "Landing".
std::string room_name(const std::string& name) {
    // Stops at one character, so a name made only of digits is not emptied. The cast is there
    // because isdigit is undefined for negative char values.
    std::size_t end = name.size();
    while (end > 1 && std::isdigit(static_cast<unsigned char>(name[end - 1])))
        --end;
    return name.substr(0, end);
}

// One label a room, on its largest piece of floor.
void name_rooms_once(FloorMap& map) {
    // Holds pointers into map.features, which stay good because nothing is added to that vector
    // here.
    std::map<std::string, std::pair<float, MapFeature*>> largest;
    for (MapFeature& f : map.features) {
        if (f.kind != MapKind::floor || f.label.empty()) continue;
        float area = 0;
        for (std::size_t i = 0; i < f.outline.size(); ++i) {
            // The shoelace formula: the sum is twice the signed area, and the absolute value below
            // makes the direction of the outline irrelevant.
            const glm::vec2 a = f.outline[i], b = f.outline[(i + 1) % f.outline.size()];
            area += a.x * b.y - b.x * a.y;
        }
        area = std::abs(area) * 0.5f;
        auto [it, fresh] = largest.try_emplace(f.label, area, &f);
        if (fresh) continue;
        MapFeature* smaller = &f;
        // With a "Landing" piece of 6 m² met first and one of 9 m² second, the second takes over
        // and the first loses its label. Equal areas keep the earlier one.
        if (area > it->second.first) {
            smaller = it->second.second;
            it->second = {area, &f};
        }
        smaller->label.clear();
    }
}

// Counts the object itself as within its own subtree, unlike has_ancestor_named.
bool within(const engine::SceneObject& o, const engine::SceneObject* root) {
    for (const engine::SceneObject* p = &o; p; p = p->parent())
        if (p == root) return true;
    return false;
}

// Called for tagged things of the chosen level: stars by tag, things with a "lift" animator as
// items, and the rest as targets.
MapKind kind_of_level_thing(const engine::SceneObject& o) {
    if (o.tag() == "stars") return MapKind::star;
    const auto* a = o.get<engine::Animator>();
    return a && a->clip == "lift" ? MapKind::item : MapKind::target;
}

// Appends the feature at the end, so a caller can fill in more through features.back(). Without a
// Shape the colour keeps its default.
void add(FloorMap& map, MapKind kind, const Solid& s, const engine::SceneObject& o,
         std::string label = {}) {
    MapFeature f;
    f.kind = kind;
    f.outline = s.outline;
    f.centre = s.centre;
    f.radius = s.radius;
    if (const auto* shape = o.get<engine::Shape>()) f.colour = shape->colour;
    f.label = std::move(label);
    map.features.push_back(std::move(f));
}

} // namespace

// Reads the plan of one storey; a `level` of 0 means the house alone, without items, targets or
// start mark of a level. The scene is only read, never changed.
FloorMap read_floor_map(const engine::Scene& scene, const engine::Navigation& navigation, int floor,
                        int mode, int level) {
    FloorMap map;
    map.floor = floor;
    const float base = kStoreyHeight * static_cast<float>(floor);
    // Two bands: the wide one decides what belongs to the storey at all, and the narrow one what
    // stands at the height of a body. The narrow one begins 0.1 above the floor, which leaves out
    // slabs and thin rugs.
    const float band_lo = base - 0.5f, band_hi = base + 2.5f;
    const float body_lo = base + 0.1f, body_hi = base + 2.0f;

    const std::string suffix = "M" + std::to_string(mode) + "L" + std::to_string(level);
    const engine::SceneObject* levels = scene.at_path("/Levels");
    const engine::SceneObject* chosen = level > 0 ? scene.at_path("/Levels/" + suffix) : nullptr;

    bool first = true;
    for (const engine::SceneObject* o : scene.objects()) {
        const bool own = chosen && within(*o, chosen);
        // Things of the chosen level are shown even when inactive. Others must be active and
        // outside /Levels, which keeps the other levels' things off the plan.
        const bool shown = own || (o->active() && !(levels && within(*o, levels)));
        for (const auto& component : o->components()) {
            const auto* c = dynamic_cast<const engine::Collider*>(component.get());
            if (!c) continue;
            const Solid s = solid_of(*o, *c);
            // The bounds grow before anything is filtered out, so hidden things and other storeys
            // count too. The plans of both floors of one scene therefore share the same frame.
            map.min = first ? s.lo : glm::min(map.min, s.lo);
            map.max = first ? s.hi : glm::max(map.max, s.hi);
            first = false;
            if (!shown || !c->enabled() || !overlaps(s, band_lo, band_hi)) continue;

            // Triggers are settled first: a tagged trigger of the level is a zone or the exit,
            // never an item or target.
            if (c->is_trigger) {
                const bool exit = o->tag() == "exit_point";
                add(map, exit ? MapKind::exit : MapKind::zone, s, *o, o->tag());
            } else if (own && !o->tag().empty() && o->tag() != "Untagged") {
                // "Untagged" counts as having no tag; such things fall through to the tests below.
                add(map, kind_of_level_thing(*o), s, *o, o->tag());
            } else if (const engine::Animator* door = c->dynamic ? door_of(*o) : nullptr) {
                add(map, MapKind::door, s, *o);
                // The hinge is where the animated object stands, which may be an ancestor of the
                // leaf whose collider was drawn.
                const glm::vec3 hinge = door->object().position();
                map.features.back().hinge = glm::vec2(hinge.x, hinge.z);
                map.features.back().swing_degrees = door->amount;
            } else if (c->dynamic) {
                // what moves about (the player, the teacher) is no part of the plan
                if (own && overlaps(s, body_lo, body_hi)) add(map, MapKind::furniture, s, *o);
            } else if (s.top - s.bottom <= 0.5f && s.top >= base - 0.3f && s.top <= base + 0.1f) {
                // a room's floor is named after the room
                const glm::vec2 extent = s.hi - s.lo;
                // A slab at most 0.5 thick with its top near the storey's base: from -0.2 to 0 on
                // the ground floor, for example. The area test uses the bounding rectangle, so a
                // piece of 1.5 by 2 is still drawn but gets no name.
                add(map, MapKind::floor, s, *o,
                    extent.x * extent.y >= kRoomArea ? room_name(o->name()) : "");
            } else if (overlaps(s, body_lo, body_hi)) {
                // Walls are asked for first, so something beneath both a "Walls" and a "Stairs"
                // ancestor is a wall.
                const MapKind kind = has_ancestor_named(*o, "Walls")    ? MapKind::wall
                                     : has_ancestor_named(*o, "Stairs") ? MapKind::stairs
                                                                        : MapKind::furniture;
                add(map, kind, s, *o);
            }
        }
    }

    // Has to wait until all the features are in, both to compare the pieces of a room and because
    // it keeps pointers to them.
    name_rooms_once(map);

    // The flag lets a reader of the map tell "no navigation yet" from "nowhere to walk", as the
    // list is empty in both cases.
    map.walkable_ready = navigation.ready();
    if (map.walkable_ready) {
        const std::vector<glm::vec3> corners = navigation.triangles();
        // Three corners in a row make one triangle; the bound ignores an incomplete group at the
        // end.
        for (std::size_t i = 0; i + 2 < corners.size(); i += 3) {
            // The mean height places a triangle, so a sloping one on the stairs is judged by its
            // middle.
            const float y = (corners[i].y + corners[i + 1].y + corners[i + 2].y) / 3.0f;
            if (y < band_lo || y > band_hi) continue;
            map.walkable.push_back({glm::vec2(corners[i].x, corners[i].z),
                                    glm::vec2(corners[i + 1].x, corners[i + 1].z),
                                    glm::vec2(corners[i + 2].x, corners[i + 2].z)});
        }
    }

    if (level > 0)
        if (const engine::SceneObject* mark = scene.at_path("/StartMarks/" + suffix)) {
            const glm::vec3 p = mark->position(), ahead = mark->forward();
            // The mark is left out when it stands on another storey. The angle is 0 when it faces
            // +z and 90 when it faces +x.
            if (p.y >= band_lo && p.y < band_hi)
                map.start = MapArrow{{p.x, p.z}, glm::degrees(std::atan2(ahead.x, ahead.z))};
        }
    return map;
}

} // namespace app
