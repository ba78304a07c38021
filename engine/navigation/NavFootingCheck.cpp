// Detour's findNearestPoly weighs every polygon in its box: the height over a polygon less the
// climb (zero within it), else the distance, the first least winning. A point well inside its
// last polygon and within the climb of it scores zero there; where every other polygon is
// either apart from this one across the floor or far above or below it, none scores zero, so
// the search would answer this one, with the point Detour's own closestPointOnPoly gives.
#include "engine/navigation/NavFootingCheck.h"

#include <DetourCommon.h>
#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// How far inside its polygon, across the floor, the point must lie.
constexpr float kInside = 2e-3f;
// How near two polygons' outlines may come into each other and still count as apart: below
// kInside, so that the point stays clear of the other.
constexpr float kApart = 1e-3f;
// Heights are interpolated within a detail triangle's corners; this covers their rounding.
constexpr float kHeightSlack = 1e-3f;
constexpr float kShortestEdge = 1e-4f;

const float* vertex(const dtMeshTile& tile, const dtPoly& poly, int j) {
    return &tile.verts[poly.verts[j] * 3];
}

} // namespace

NavFootingCheck::NavFootingCheck(const dtNavMesh& nav, const dtNavMeshQuery& query,
                                 const dtQueryFilter& filter)
    : nav_(nav), query_(query), filter_(filter) {
    const dtMeshTile* only = nullptr;
    for (int t = 0; t < nav.getMaxTiles(); ++t) {
        const dtMeshTile* tile = nav.getTile(t);
        if (!tile || !tile->header) continue;
        if (only) return; // the rivals are looked for in one tile
        only = tile;
    }
    if (!only || !only->bvTree || only->header->offMeshConCount > 0) return;
    const dtMeshHeader& h = *only->header;
    extents_.resize(static_cast<std::size_t>(h.polyCount));
    for (int i = 0; i < h.polyCount; ++i) {
        const dtPoly& poly = only->polys[i];
        if (poly.vertCount < 3 || poly.getType() != DT_POLYTYPE_GROUND) return;
        Extent& e = extents_[static_cast<std::size_t>(i)];
        const float* v = vertex(*only, poly, 0);
        e = {v[0], v[0], v[2], v[2], v[1], v[1]};
        for (int j = 1; j < poly.vertCount; ++j) {
            v = vertex(*only, poly, j);
            e.min_x = std::min(e.min_x, v[0]);
            e.max_x = std::max(e.max_x, v[0]);
            e.min_z = std::min(e.min_z, v[2]);
            e.max_z = std::max(e.max_z, v[2]);
            e.low = std::min(e.low, v[1]);
            e.high = std::max(e.high, v[1]);
        }
        if (h.detailMeshCount > i) {
            const dtPolyDetail& d = only->detailMeshes[i];
            for (unsigned j = 0; j < d.vertCount; ++j) {
                const float* dv = &only->detailVerts[(d.vertBase + j) * 3];
                e.low = std::min(e.low, dv[1]);
                e.high = std::max(e.high, dv[1]);
            }
        }
    }
    columns_.resize(extents_.size());
    tile_ = only;
}

std::vector<NavFootingCheck::Edge> NavFootingCheck::edges_of(int index) const {
    const dtPoly& poly = tile_->polys[index];
    const int n = poly.vertCount;
    float cx = 0, cz = 0;
    for (int j = 0; j < n; ++j) {
        cx += vertex(*tile_, poly, j)[0];
        cz += vertex(*tile_, poly, j)[2];
    }
    cx /= static_cast<float>(n);
    cz /= static_cast<float>(n);
    std::vector<Edge> edges;
    for (int j = 0; j < n; ++j) {
        const float* a = vertex(*tile_, poly, j);
        const float* b = vertex(*tile_, poly, (j + 1) % n);
        const float dx = b[0] - a[0], dz = b[2] - a[2];
        const float length = std::sqrt(dx * dx + dz * dz);
        if (!(length > kShortestEdge)) return {};
        Edge e{dz / length, -dx / length, 0};
        e.offset = e.nx * a[0] + e.nz * a[2];
        const float centre = e.nx * cx + e.nz * cz - e.offset;
        if (std::abs(centre) < kShortestEdge) return {};
        if (centre > 0) e = {-e.nx, -e.nz, -e.offset};
        edges.push_back(e);
    }
    // The reasoning holds for convex outlines only (Recast's always are; a damaged cache might not
    // be).
    for (const Edge& e : edges)
        for (int j = 0; j < n; ++j) {
            const float* v = vertex(*tile_, poly, j);
            if (e.nx * v[0] + e.nz * v[2] - e.offset > kApart) return {};
        }
    return edges;
}

// Some edge of one has the whole of the other on its outer side (Detour's polygons are
// convex), within kApart.
bool NavFootingCheck::apart(int a, int b) const {
    const auto beyond = [&](const std::vector<Edge>& edges, int other) {
        const dtPoly& poly = tile_->polys[other];
        for (const Edge& e : edges) {
            bool all = true;
            for (int j = 0; j < poly.vertCount && all; ++j) {
                const float* v = vertex(*tile_, poly, j);
                all = e.nx * v[0] + e.nz * v[2] - e.offset >= -kApart;
            }
            if (all) return true;
        }
        return false;
    };
    const std::vector<Edge> edges_b = edges_of(b);
    return beyond(columns_[static_cast<std::size_t>(a)].edges, b) ||
           (!edges_b.empty() && beyond(edges_b, a));
}

const NavFootingCheck::Column& NavFootingCheck::column(int index) const {
    Column& c = columns_[static_cast<std::size_t>(index)];
    if (c.known) return c;
    c.known = true;
    c.edges = edges_of(index);
    if (c.edges.empty()) return c;
    // Its leaf; the tree's unused nodes past the last are zeros, leaves of polygon 0 as well.
    for (int n = 0; n < tile_->header->bvNodeCount && c.bv_node < 0; ++n)
        if (tile_->bvTree[n].i == index) c.bv_node = n;
    if (c.bv_node < 0) return c;
    const Extent& e = extents_[static_cast<std::size_t>(index)];
    for (std::size_t q = 0; q < extents_.size(); ++q) {
        const Extent& o = extents_[q];
        if (static_cast<int>(q) == index || o.max_x < e.min_x - kInside ||
            o.min_x > e.max_x + kInside || o.max_z < e.min_z - kInside ||
            o.min_z > e.max_z + kInside)
            continue;
        if (!apart(index, static_cast<int>(q))) c.rivals.push_back({o.low, o.high});
    }
    // Only the heights they span count: overlapping spans become one.
    std::sort(c.rivals.begin(), c.rivals.end(),
              [](const Rival& a, const Rival& b) { return a.low < b.low; });
    std::size_t kept = 0;
    for (const Rival& r : c.rivals) {
        if (kept > 0 && r.low <= c.rivals[kept - 1].high)
            c.rivals[kept - 1].high = std::max(c.rivals[kept - 1].high, r.high);
        else
            c.rivals[kept++] = r;
    }
    c.rivals.resize(kept);
    c.usable = true;
    return c;
}

bool NavFootingCheck::answers(dtPolyRef ref, const float* point, const float* reach,
                              float* on_mesh) const {
    if (!tile_ || !ref || !dtVisfinite(point) || !dtVisfinite(reach)) return false;
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    // As the default filter's passFilter, which Detour keeps to itself.
    if (dtStatusFailed(nav_.getTileAndPolyByRef(ref, &tile, &poly)) || tile != tile_ ||
        (poly->flags & filter_.getIncludeFlags()) == 0 ||
        (poly->flags & filter_.getExcludeFlags()) != 0)
        return false;
    const Column& c = column(static_cast<int>(poly - tile->polys));
    if (!c.usable) return false;
    for (const Edge& e : c.edges)
        if (e.nx * point[0] + e.nz * point[2] - e.offset > -kInside) return false;
    const float climb = tile->header->walkableClimb;
    for (const Rival& r : c.rivals)
        if (point[1] >= r.low - climb - kHeightSlack && point[1] <= r.high + climb + kHeightSlack)
            return false;

    // The search's box meets it, as Detour's own tile lookup and quantised walk decide.
    float qmin[3], qmax[3];
    dtVsub(qmin, point, reach);
    dtVadd(qmax, point, reach);
    int min_x = 0, min_y = 0, max_x = 0, max_y = 0;
    nav_.calcTileLoc(qmin, &min_x, &min_y);
    nav_.calcTileLoc(qmax, &max_x, &max_y);
    const dtMeshHeader& h = *tile->header;
    if (h.x < min_x || h.x > max_x || h.y < min_y || h.y > max_y) return false;
    unsigned short bmin[3], bmax[3];
    for (int k = 0; k < 3; ++k) {
        const float lo = dtClamp(qmin[k], h.bmin[k], h.bmax[k]) - h.bmin[k];
        const float hi = dtClamp(qmax[k], h.bmin[k], h.bmax[k]) - h.bmin[k];
        bmin[k] =
            static_cast<unsigned short>(static_cast<unsigned short>(h.bvQuantFactor * lo) & 0xfffe);
        bmax[k] =
            static_cast<unsigned short>(static_cast<unsigned short>(h.bvQuantFactor * hi + 1) | 1);
    }
    const dtBVNode& node = tile->bvTree[c.bv_node];
    if (!dtOverlapQuantBounds(bmin, bmax, node.bmin, node.bmax)) return false;

    // Over it within the climb, by Detour's own measure: it scores zero.
    float closest[3];
    bool over = false;
    if (dtStatusFailed(query_.closestPointOnPoly(ref, point, closest, &over)) || !over)
        return false;
    if (dtAbs(point[1] - closest[1]) - climb > 0) return false;
    dtVcopy(on_mesh, closest);
    return true;
}

} // namespace engine
