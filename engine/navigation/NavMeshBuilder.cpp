/*
 * Runs Recast's stages in order, from triangles to voxel spans, open floor, regions, contours and
 * polygons with detail heights, then has Detour pack the result into one tile's bytes. Settings in
 * metres are first converted to whole voxels, and the grid size is checked before anything large
 * is allocated. Each stage reads what the one before it made, so their order is fixed. A stage
 * that fails ends the build with an empty result, and the owning pointers free whatever was made
 * so far.
 */
#include "engine/navigation/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace engine {
namespace {

constexpr unsigned short kWalkFlag = 1; // the default query filter only passes flagged polys

// One deleter with an overload per Recast type, so each early return in the build calls the
// matching free function.
struct FreeRecast {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T> using Owned = std::unique_ptr<T, FreeRecast>;

// A grid side longer than this is no house (400 m at 0.1 m a cell): Recast would be asked for
// a heightfield it cannot allocate.
constexpr int kMaxCells = 4096;

rcConfig recast_config(const NavBuildSettings& s, const float* bmin, const float* bmax) {
    rcConfig cfg;
    std::memset(&cfg, 0, sizeof cfg);
    cfg.cs = s.cell_size;
    cfg.ch = s.cell_height;
    cfg.walkableSlopeAngle = s.max_slope;
    // Each rounding goes against the agent, so the mesh promises no more than it can do. With 0.05
    // m cells a height of 1.72 becomes 35 cells and a climb of 0.33 becomes 6; a radius of 0.25 at
    // 0.1 m becomes 3.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agent_height / s.cell_height));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agent_climb / s.cell_height));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agent_radius / s.cell_size));
    // Recast wants this in cells: 12 m is 120 cells of 0.1 m.
    cfg.maxEdgeLen = static_cast<int>(12.0f / s.cell_size);
    cfg.maxSimplificationError = 1.3f;
    // Both areas count cells: at 0.1 m, isolated regions under 0.64 square metres are dropped, and
    // those under 4 are merged into a neighbour where possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    // Detour refuses polygons with more corners than this.
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    // Detail samples keep paths on stairs close to the treads.
    cfg.detailSampleDist = std::max(0.9f, 8.0f * s.cell_size);
    cfg.detailSampleMaxError = s.cell_height;
    rcVcopy(cfg.bmin, bmin);
    rcVcopy(cfg.bmax, bmax);
    // Needs the bounds and the cell size set above.
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    return cfg;
}

} // namespace

std::vector<unsigned char> build_nav_mesh(const NavGeometry& g, const NavBuildSettings& s) {
    if (g.empty()) return {};
    const float* verts = g.vertices.data();
    const int nv = static_cast<int>(g.vertices.size() / 3);
    const int nt = static_cast<int>(g.triangles.size() / 3);
    float bmin[3], bmax[3];
    rcCalcBounds(verts, nv, bmin, bmax);
    for (int k = 0; k < 3; ++k) {
        // One bad corner spoils the bounds, and a grid size cannot be worked out from them.
        if (!std::isfinite(bmin[k]) || !std::isfinite(bmax[k])) return {};
        // A wall of no thickness still spans a row of cells: Recast would rasterise it out of
        // bounds into a grid of none.
        if (bmax[k] - bmin[k] < s.cell_size) {
            // With 0.1 m cells, a span of 0 becomes 0.2 m, two cells across.
            bmin[k] -= s.cell_size;
            bmax[k] += s.cell_size;
        }
    }
    const rcConfig cfg = recast_config(s, bmin, bmax);
    // Checked before the heightfield is allocated, since its memory grows with width times height.
    if (cfg.width < 1 || cfg.height < 1 || cfg.width > kMaxCells || cfg.height > kMaxCells)
        return {};
    rcContext ctx(false);

    Owned<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch))
        return {};
    // Marking only raises triangles within the slope limit, judged by their upward normal, so the
    // winding of the soup matters here. Steep ones stay null but are still rasterised, because
    // they block the way.
    std::vector<unsigned char> areas(static_cast<std::size_t>(nt), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nv, g.triangles.data(), nt,
                            areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, nv, g.triangles.data(), areas.data(), nt, *solid,
                              cfg.walkableClimb))
        return {};
    // Low obstacles are made walkable first, so that the next two filters can still reject those
    // spans at a ledge or under a low ceiling.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    Owned<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return {};
    // The compact field has taken over what is needed, so the spans are freed before the later
    // stages allocate.
    solid.reset();
    // Erosion comes first, so regions form only where the agent's centre may be; the distance
    // field is what the region step grows them from.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return {};

    Owned<rcContourSet> contours(rcAllocContourSet());
    if (!contours ||
        !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return {};
    Owned<rcPolyMesh> polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys)) return {};
    Owned<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *polys, *chf, cfg.detailSampleDist,
                                          cfg.detailSampleMaxError, *detail))
        return {};
    // Detour numbers vertices in 16 bits and refuses a tile with 0xffff or more.
    if (polys->npolys == 0 || polys->nverts >= 0xffff) return {};

    for (int i = 0; i < polys->npolys; ++i)
        polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

    dtNavMeshCreateParams p;
    std::memset(&p, 0, sizeof p);
    // The arrays are borrowed, so `polys` and `detail` must outlive the dtCreateNavMeshData call.
    p.verts = polys->verts;
    p.vertCount = polys->nverts;
    p.polys = polys->polys;
    p.polyAreas = polys->areas;
    p.polyFlags = polys->flags;
    p.polyCount = polys->npolys;
    p.nvp = polys->nvp;
    p.detailMeshes = detail->meshes;
    p.detailVerts = detail->verts;
    p.detailVertsCount = detail->nverts;
    p.detailTris = detail->tris;
    p.detailTriCount = detail->ntris;
    // Metres again here, not the voxel counts in `cfg`.
    p.walkableHeight = s.agent_height;
    p.walkableRadius = s.agent_radius;
    p.walkableClimb = s.agent_climb;
    rcVcopy(p.bmin, polys->bmin);
    rcVcopy(p.bmax, polys->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &data, &size)) return {};
    // Detour's allocator made the buffer, so it is copied out and given back through dtFree.
    std::vector<unsigned char> out(data, data + size);
    dtFree(data);
    return out;
}

} // namespace engine
