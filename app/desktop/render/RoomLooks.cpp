/*
 * Repaints the triangles of floors, walls, stairs and outdoor ground with the colour and pattern
 * of the place they face. The constructor turns the scene's floor slabs into room boxes and sorted
 * lists of their edges. For each object, dress splits the upright faces at those edges and looks
 * up the room just in front of each piece. Whole rectangular faces are rebuilt from a few large
 * rectangles, and faces that don't fit that form are cut triangle by triangle. The result replaces
 * the tail of the vertex buffer, so an object must be dressed before another one's vertices are
 * appended.
 */
#include "app/desktop/render/RoomLooks.h"

#include "app/desktop/render/CameraView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Shape.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <glm/geometric.hpp>

namespace desktop {
namespace {

using P = Pattern;

constexpr float kInto = 0.15f;   // how far into the room a face looks for it
constexpr float kStorey = 3.0f;  // a room's height over its slab's top
// A room's box starts this far under its slab's top, so adding it to the box's low y gives the
// floor's height back.
constexpr float kSlabTop = 0.1f; // below a room's box, its floor

const Surface kCeiling{{0.95f, 0.93f, 0.89f}, P::plaster};
const Surface kOutsideLow{{0.74f, 0.42f, 0.33f}, P::bricks};
const Surface kOutsideHigh{{0.93f, 0.86f, 0.72f}, P::plaster};
const Surface kOakDark{{0.46f, 0.3f, 0.19f}, P::planks};
const Surface kOutdoorFloor{{0.72f, 0.7f, 0.66f}, P::paving};

struct Ground {
    const char* name;
    Surface surface;
};
const Ground kGrounds[] = {
    {"Garden", {{0.42f, 0.64f, 0.3f}, P::grass}},     {"Garden2", {{0.42f, 0.64f, 0.3f}, P::grass}},
    {"Backyard", {{0.45f, 0.62f, 0.32f}, P::grass}},  {"Path", {{0.75f, 0.71f, 0.64f}, P::paving}},
    {"Street", {{0.42f, 0.42f, 0.44f}, P::concrete}},
};

// Only ancestors are tested, at any depth; the object's own name doesn't count.
bool under(const engine::SceneObject& o, const char* group) {
    for (const engine::SceneObject* p = o.parent(); p; p = p->parent())
        if (p->name() == group) return true;
    return false;
}

// Dropping the trailing digits lets several slabs share one look: "Hall2" becomes "Hall". A name
// made of digits alone becomes empty and matches no room in the table.
std::string room_name(std::string slab) {
    while (!slab.empty() && std::isdigit(static_cast<unsigned char>(slab.back())))
        slab.pop_back();
    return slab;
}

void paint(Vertex* v, std::size_t n, const Surface& s) {
    for (std::size_t i = 0; i < n; ++i) {
        v[i].colour = s.colour;
        v[i].material = static_cast<float>(s.pattern);
    }
}

// Cuts a triangle at the plane where coordinate `axis` is h, keeping its winding: the pieces
// on the low side go to `low`, the rest to `high`.
void cut(const Vertex* t, int axis, float h, std::vector<Vertex>& low, std::vector<Vertex>& high) {
    // A corner exactly on the plane counts as high. A triangle resting on the plane is therefore
    // not split, while one that touches it from below with a single corner is split into pieces of
    // which two have no area.
    const auto below = [&](int i) { return t[i].position[axis] < h; };
    const int count = below(0) + below(1) + below(2);
    if (count == 0 || count == 3) {
        (count ? low : high).insert((count ? low : high).end(), t, t + 3);
        return;
    }
    // The lone corner is the one by itself on its side: the low one when one corner is below, the
    // high one when two are. Reading the others in cyclic order from there keeps the winding.
    int lone = 0;
    for (int i = 0; i < 3; ++i)
        if (below(i) == (count == 1)) lone = i;
    const Vertex a = t[lone], b = t[(lone + 1) % 3], c = t[(lone + 2) % 3];
    const auto at = [&](const Vertex& from, const Vertex& to) {
        // The two ends lie on opposite sides of the plane, so the divisor is never zero. From
        // height 0 to height 4 with h at 1, k is 0.25.
        const float k = (h - from.position[axis]) / (to.position[axis] - from.position[axis]);
        // Only the position is interpolated; the rest is copied from the lone corner, which suits
        // flat shading, where a triangle's corners share their normal.
        Vertex v = from;
        v.position = from.position + (to.position - from.position) * k;
        return v;
    };
    const Vertex p = at(a, b), q = at(a, c);
    std::vector<Vertex>& alone = count == 1 ? low : high;
    std::vector<Vertex>& rest = count == 1 ? high : low;
    // The lone side is a single triangle; the other side is the four-cornered p, b, c, q, split
    // along p to c.
    alone.insert(alone.end(), {a, p, q});
    rest.insert(rest.end(), {p, b, c, p, c, q});
}

// Cuts every triangle of `pieces` at each plane of `planes` across coordinate `axis`.
void cut_all(std::vector<Vertex>& pieces, int axis, const std::vector<float>& planes) {
    // Each plane cuts the output of the planes before it, so in the end no piece crosses any of
    // them.
    for (float h : planes) {
        std::vector<Vertex> low, high;
        for (std::size_t i = 0; i + 2 < pieces.size(); i += 3)
            cut(&pieces[i], axis, h, low, high);
        low.insert(low.end(), high.begin(), high.end());
        pieces = std::move(low);
    }
}

// Two triangles over the rectangle [a0, a1] x [y0, y1] of a wall face, wound to face n.
void rectangle(std::vector<Vertex>& out, Vertex v, int along, float a0, float a1, float y0,
               float y1, const Surface& s) {
    // Each corner starts as a copy of v, which supplies the normal and the coordinate across the
    // wall.
    const auto at = [&](float a, float y) {
        Vertex c = v;
        c.position[along] = a;
        c.position.y = y;
        c.colour = s.colour;
        c.material = static_cast<float>(s.pattern);
        return c;
    };
    Vertex q[4] = {at(a0, y0), at(a1, y0), at(a1, y1), at(a0, y1)};
    // Which way this corner order faces depends on the wall's axis and side. Swapping two opposite
    // corners reverses the winding when it disagrees with the normal.
    if (glm::dot(glm::cross(q[1].position - q[0].position, q[2].position - q[0].position),
                 v.normal) < 0)
        std::swap(q[1], q[3]);
    out.insert(out.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
}

// A lawn's top in mown stripes along x, shaded in the geometry rather than read from a
// texture: the largest surface in view from the garden costs a software rasteriser no
// texture reads.
constexpr float kStripe = 1.0f;

// Returns false, with nothing written, when the six corners aren't at one height. Height is the
// only test, so the two triangles must fill their bounding rectangle in x and z, which is what the
// stripes cover.
bool lawn(const Vertex* six, const Surface& grass, std::vector<Vertex>& out) {
    float x0 = 1e9f, x1 = -1e9f, z0 = 1e9f, z1 = -1e9f;
    for (int k = 0; k < 6; ++k) {
        x0 = std::min(x0, six[k].position.x);
        x1 = std::max(x1, six[k].position.x);
        z0 = std::min(z0, six[k].position.z);
        z1 = std::max(z1, six[k].position.z);
        if (std::abs(six[k].position.y - six[0].position.y) > 1e-4f) return false;
    }
    // Stripes end at whole multiples of kStripe in x, not at distances from the lawn's edge, so
    // neighbouring lawns line up. A lawn from 0.4 to 2.5 gets stripes 0.4 to 1, 1 to 2 and 2 to
    // 2.5. The small offset keeps a start that rounded to just under a boundary from giving a
    // sliver.
    for (float a = x0; a < x1 - 1e-4f;) {
        const float b = std::min(x1, (std::floor(a / kStripe + 1e-3f) + 1) * kStripe);
        // Left of zero the remainder of an odd stripe is -1, which is still not 0, so light and
        // dark keep alternating across the origin.
        const bool light = static_cast<int>(std::floor(a / kStripe + 1e-3f)) % 2 == 0;
        Vertex q[4] = {six[0], six[0], six[0], six[0]};
        const float xs[4] = {a, b, b, a}, zs[4] = {z0, z0, z1, z1};
        for (int k = 0; k < 4; ++k) {
            q[k].position.x = xs[k];
            q[k].position.z = zs[k];
            q[k].colour = grass.colour * (light ? 1.06f : 0.9f);
            q[k].material = 0;
        }
        if (glm::dot(glm::cross(q[1].position - q[0].position, q[2].position - q[0].position),
                     six[0].normal) < 0)
            std::swap(q[1], q[3]);
        out.insert(out.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
        a = b;
    }
    return true;
}

} // namespace

// Built on the first call and never changed afterwards, so the pointers to its entries that the
// rooms keep stay valid.
const std::vector<RoomLook>& RoomLooks::table() {
    // storey, room: walls, floor, and a dado where the room has one.
    static const std::vector<RoomLook> looks = {
        {"Ground", "Hall", {{0.93f, 0.86f, 0.72f}, P::plaster}, kOakDark},
        {"First", "Landing", {{0.86f, 0.8f, 0.67f}, P::plaster}, kOakDark},
        {"Ground",
         "LivingRoom",
         {{0.62f, 0.72f, 0.56f}, P::stripes},
         {{0.7f, 0.5f, 0.31f}, P::planks}},
        {"Ground",
         "Kitchen",
         {{0.98f, 0.88f, 0.5f}, P::plaster},
         {{1, 1, 1}, P::chequer},
         {{0.96f, 0.96f, 0.94f}, P::wall_tiles},
         1.4f},
        {"Ground",
         "Laundry",
         {{0.7f, 0.71f, 0.72f}, P::plaster},
         {{0.62f, 0.62f, 0.6f}, P::concrete}},
        {"Ground",
         "Store",
         {{0.68f, 0.68f, 0.68f}, P::plaster},
         {{0.6f, 0.6f, 0.58f}, P::concrete}},
        {"Ground",
         "Bathroom",
         {{0.58f, 0.77f, 0.92f}, P::wall_tiles},
         {{0.96f, 0.96f, 0.96f}, P::hex_tiles}},
        {"First",
         "Bathroom",
         {{0.58f, 0.77f, 0.92f}, P::wall_tiles},
         {{0.96f, 0.96f, 0.96f}, P::hex_tiles}},
        {"Ground", "TVRoom", {{0.36f, 0.41f, 0.5f}, P::plaster}, {{0.58f, 0.58f, 0.6f}, P::carpet}},
        {"Ground",
         "Study",
         {{0.24f, 0.42f, 0.3f}, P::plaster},
         {{0.7f, 0.5f, 0.31f}, P::planks},
         {{0.5f, 0.33f, 0.2f}, P::planks},
         1.0f},
        {"Ground",
         "SportsRoom",
         {{0.84f, 0.85f, 0.87f}, P::plaster},
         {{0.3f, 0.33f, 0.38f}, P::rubber},
         {{0.3f, 0.55f, 0.85f}, P::plaster},
         0.9f},
        {"First",
         "TeacherRoom",
         {{0.88f, 0.68f, 0.7f}, P::flowers},
         {{0.84f, 0.76f, 0.62f}, P::carpet}},
        {"First",
         "DiningRoom",
         {{0.8f, 0.46f, 0.34f}, P::plaster},
         {{0.72f, 0.5f, 0.3f}, P::parquet}},
        {"First", "Lounge", {{0.5f, 0.66f, 0.68f}, P::plaster}, {{0.66f, 0.38f, 0.3f}, P::carpet}},
        {"First",
         "Kitchen",
         {{0.95f, 0.93f, 0.84f}, P::plaster},
         {{0.76f, 0.46f, 0.34f}, P::wall_tiles},
         {{0.66f, 0.85f, 0.74f}, P::wall_tiles},
         1.4f},
    };
    return looks;
}

// The storey must match exactly, while the slab may carry a number: "Kitchen2" on "Ground" gets
// the ground floor kitchen's look. Null means the table has no such room, and the constructor then
// makes no box for the slab.
const RoomLook* RoomLooks::find(const std::string& storey, const std::string& slab) {
    const std::string room = room_name(slab);
    for (const RoomLook& look : table())
        if (storey == look.storey && room == look.room) return &look;
    return nullptr;
}

RoomLooks::RoomLooks(const engine::Scene& scene) {
    for (const engine::SceneObject* o : scene.objects()) {
        const engine::SceneObject* group = o->parent();
        // The expected nesting is storey, then "Floors", then the slab, so the storey's name comes
        // from the slab's grandparent.
        if (!group || group->name() != "Floors" || !group->parent()) continue;
        const auto* s = o->get<engine::Shape>();
        const RoomLook* look = s ? find(group->parent()->name(), o->name()) : nullptr;
        if (!look) continue;
        const WorldBounds b = world_bounds(*o, s->center, s->size);
        // A slab whose top is at 3 gives a box from 2.9 to 6. Starting below the top keeps points
        // level with the floor inside the room.
        rooms_.push_back(
            {{b.lo.x, b.hi.y - kSlabTop, b.lo.z}, {b.hi.x, b.hi.y + kStorey, b.hi.z}, look});
        cuts_x_.insert(cuts_x_.end(), {b.lo.x, b.hi.x});
        cuts_z_.insert(cuts_z_.end(), {b.lo.z, b.hi.z});
    }
    // Sorting brings equal edges together for unique to drop, and wall_face needs the order to
    // build its stretches. Edges that differ only by rounding both stay.
    for (std::vector<float>* cuts : {&cuts_x_, &cuts_z_}) {
        std::sort(cuts->begin(), cuts->end());
        cuts->erase(std::unique(cuts->begin(), cuts->end()), cuts->end());
    }
}

const RoomLooks::Room* RoomLooks::room_of(glm::vec3 p) const {
    // Bounds are inclusive and boxes may overlap, as those of stacked rooms do near a slab, so the
    // room earliest in the scene's order wins.
    for (const Room& r : rooms_)
        if (p.x >= r.lo.x && p.x <= r.hi.x && p.y >= r.lo.y && p.y <= r.hi.y && p.z >= r.lo.z &&
            p.z <= r.hi.z)
            return &r;
    return nullptr;
}

const RoomLook* RoomLooks::room_at(glm::vec3 p) const {
    const Room* r = room_of(p);
    return r ? r->look : nullptr;
}

// The vertices from first to the end must be this object's triangles, in world positions because
// the room boxes are world bounds. An object that is neither in the three groups nor a named
// ground is left as it is.
void RoomLooks::dress(std::vector<Vertex>& vertices, std::size_t first,
                      const engine::SceneObject& object) const {
    const bool floor = under(object, "Floors"), wall = under(object, "Walls");
    const bool stairs = under(object, "Stairs");
    const Ground* ground = nullptr;
    for (const Ground& g : kGrounds)
        if (object.name() == g.name && !floor && !wall) ground = &g;
    if (!floor && !wall && !stairs && !ground) return;
    std::vector<Vertex> out;
    out.reserve((vertices.size() - first) * 2);
    for (std::size_t i = first; i + 2 < vertices.size(); i += 3) {
        const glm::vec3 n = vertices[i].normal;
        // A flat box face arrives as two triangles in a row with one normal, so six corners are
        // offered at once. If lawn refuses them, this triangle goes on to the general path below.
        if (ground && ground->surface.pattern == P::grass && n.y > 0.5f &&
            i + 5 < vertices.size() && vertices[i + 3].normal == n &&
            lawn(&vertices[i], ground->surface, out)) {
            // Together with the loop's own step this passes both triangles of the face.
            i += 3;
            continue;
        }
        // A normal with a y part under 0.5 counts as upright, which takes in the side faces of
        // slabs as well as walls. A refusal from wall_face leaves out untouched, so falling
        // through can't draw the face twice.
        if (std::abs(n.y) < 0.5f && (floor || wall) && i + 5 < vertices.size() &&
            vertices[i + 3].normal == n && wall_face(&vertices[i], out)) {
            i += 3;
            continue;
        }
        std::vector<Vertex> pieces(vertices.begin() + static_cast<std::ptrdiff_t>(i),
                                   vertices.begin() + static_cast<std::ptrdiff_t>(i) + 3);
        // A long wall passes several rooms: each stretch takes the look of its own.
        if (std::abs(n.y) < 0.5f && !ground)
            cut_all(pieces, std::abs(n.x) > std::abs(n.z) ? 2 : 0,
                    std::abs(n.x) > std::abs(n.z) ? cuts_z_ : cuts_x_);
        for (std::size_t k = 0; k + 2 < pieces.size(); k += 3) {
            Vertex* t = &pieces[k];
            const glm::vec3 c = (t[0].position + t[1].position + t[2].position) / 3.0f;
            // An object that is only under "Stairs" keeps this: it is given no room, and the
            // outdoor case passes it over.
            Surface s = kOakDark;
            // The piece's centre lies on the surface itself, so the lookup moves 0.15 m along the
            // normal to land in the room the face looks into and not the one behind it.
            const Room* in = ground || stairs ? nullptr : room_of(c + n * kInto);
            const RoomLook* room = in ? in->look : nullptr;
            // The order of these cases matters. A slab's underside is a ceiling whatever room lies
            // below, so it is settled before any room's walls or floor are considered.
            if (ground) {
                s = ground->surface;
            } else if (floor && n.y < -0.5f) {
                s = kCeiling;
            } else if (room && n.y > 0.5f) {
                s = room->floor;
            } else if (room && room->dado.pattern != P::none && std::abs(n.y) < 0.5f) {
                // The dado ends at a height above the floor: with a box starting at 2.9 and a dado
                // of 1.4 the cut is at 4.4. The pieces are painted and stored here, so the shared
                // painting below is skipped.
                std::vector<Vertex> low, high;
                cut(t, 1, in->lo.y + kSlabTop + room->dado_top, low, high);
                paint(low.data(), low.size(), room->dado);
                paint(high.data(), high.size(), room->walls);
                out.insert(out.end(), low.begin(), low.end());
                out.insert(out.end(), high.begin(), high.end());
                continue;
            } else if (room) {
                s = room->walls;
            } else if (!stairs) {
                // With no room in front the piece is outdoors: paving if it faces up, else bricks
                // or plaster, depending on whether its centre is below 3 m.
                s = n.y > 0.5f ? kOutdoorFloor : c.y < kStorey ? kOutsideLow : kOutsideHigh;
            }
            paint(t, 3, s);
            out.insert(out.end(), t, t + 3);
        }
    }
    // The old triangles are dropped only now, since the loop above was still reading them.
    vertices.resize(first);
    vertices.insert(vertices.end(), out.begin(), out.end());
}

// Rebuilds one wall face as a few rectangles, or returns false before writing anything.
bool RoomLooks::wall_face(const Vertex* six, std::vector<Vertex>& out) const {
    // Only an upright rectangle along x or z, as a box wall's face is; else the caller cuts
    // triangles.
    const glm::vec3 n = six[0].normal;
    // A face looking along x runs along z, and the reverse; 2 - along gives the other of the axes
    // 0 and 2.
    const int along = std::abs(n.x) > std::abs(n.z) ? 2 : 0, across = 2 - along;
    float a0 = 1e9f, a1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (int k = 0; k < 6; ++k) {
        const glm::vec3 p = six[k].position;
        a0 = std::min(a0, p[along]);
        a1 = std::max(a1, p[along]);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    const auto near = [](float x, float y) { return std::abs(x - y) < 1e-4f; };
    // Each corner must sit at a corner of the bounding rectangle and in one plane across the wall.
    // Sloped faces, and walls at an angle to the axes, fail here.
    for (int k = 0; k < 6; ++k) {
        const glm::vec3 p = six[k].position;
        if ((!near(p[along], a0) && !near(p[along], a1)) || (!near(p.y, y0) && !near(p.y, y1)) ||
            !near(p[across], six[0].position[across]))
            return false;
    }
    // Stretches between the rooms' edges, those of one look merged, each with its dado.
    std::vector<float> edges = {a0};
    // Cuts within a millimetre of either end are left out, as they would only make slivers.
    for (float c : along == 0 ? cuts_x_ : cuts_z_)
        if (c > a0 + 1e-3f && c < a1 - 1e-3f) edges.push_back(c);
    edges.push_back(a1);
    // One probe, at the middle of the stretch and half the face's height, decides the look for
    // that whole stretch.
    const auto room_over = [&](float from, float to) {
        glm::vec3 mid = six[0].position;
        mid[along] = (from + to) / 2;
        mid.y = (y0 + y1) / 2;
        return room_of(mid + n * kInto);
    };
    for (std::size_t k = 0; k + 1 < edges.size();) {
        const Room* in = room_over(edges[k], edges[k + 1]);
        std::size_t end = k + 1;
        // Neighbouring stretches merge when their looks are equal, even if their rooms differ, and
        // so do neighbouring stretches with no room. With edges 0, 4, 7 and 10 and one look up to
        // 7, the face becomes 0 to 7 and 7 to 10. Floors at different heights stop the merge,
        // because the dado's top is measured from the floor.
        while (end + 1 < edges.size()) {
            const Room* next = room_over(edges[end], edges[end + 1]);
            if ((next ? next->look : nullptr) != (in ? in->look : nullptr) ||
                (next && in && next->lo.y != in->lo.y))
                break;
            ++end;
        }
        const float from = edges[k], to = edges[end];
        if (!in) {
            rectangle(out, six[0], along, from, to, y0, y1,
                      (y0 + y1) / 2 < kStorey ? kOutsideLow : kOutsideHigh);
        } else if (in->look->dado.pattern == P::none) {
            rectangle(out, six[0], along, from, to, y0, y1, in->look->walls);
        } else {
            // Clamping handles faces that don't reach the dado's top or start above it. With the
            // floor at 0 and a dado of 1.4, a wall from 0 to 2.8 splits at 1.4, while a face from
            // 2.1 to 2.8 gets h = 2.1 and no dado. The two tests below skip the empty rectangle.
            const float h = std::clamp(in->lo.y + kSlabTop + in->look->dado_top, y0, y1);
            if (h > y0) rectangle(out, six[0], along, from, to, y0, h, in->look->dado);
            if (h < y1) rectangle(out, six[0], along, from, to, h, y1, in->look->walls);
        }
        k = end;
    }
    return true;
}

} // namespace desktop
