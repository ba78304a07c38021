// Telling without Detour's search that the polygon a walker stood on is still the one
// findNearestPoly would answer: the point lies well inside it, over it within the climb, and
// no other polygon of the mesh can come as near. Engine-internal (Detour types).
#pragma once

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <vector>

namespace engine {

class NavFootingCheck {
public:
    NavFootingCheck(const dtNavMesh& nav, const dtNavMeshQuery& query, const dtQueryFilter& filter);

    // True, with `on_mesh` where findNearestPoly(point, reach) puts the point, when `ref` is
    // surely its answer; false when only the search can tell.
    bool answers(dtPolyRef ref, const float* point, const float* reach, float* on_mesh) const;

private:
    // An edge's outward normal across the floor, and its line as normal . point = offset.
    struct Edge {
        float nx = 0, nz = 0, offset = 0;
    };
    // The heights a polygon that overlaps across the floor spans.
    struct Rival {
        float low = 0, high = 0;
    };
    struct Column {
        bool known = false;
        bool usable = false;
        int bv_node = -1;
        std::vector<Edge> edges;
        std::vector<Rival> rivals;
    };
    struct Extent {
        float min_x = 0, max_x = 0, min_z = 0, max_z = 0, low = 0, high = 0;
    };

    const Column& column(int poly) const;
    bool apart(int a, int b) const;
    std::vector<Edge> edges_of(int poly) const;

    const dtNavMesh& nav_;
    const dtNavMeshQuery& query_;
    const dtQueryFilter& filter_;
    const dtMeshTile* tile_ = nullptr; // the mesh's only tile; null: never answers
    std::vector<Extent> extents_;      // per polygon, detail heights included
    mutable std::vector<Column> columns_;
};

} // namespace engine
