#include "engine/navigation/NavDataCheck.h"

#include <DetourNavMesh.h>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine {
namespace {

std::uint64_t align4(std::uint64_t n) {
    return (n + 3) & ~std::uint64_t{3};
}

// Detour reads the arrays back to back from the header on, each padded to four bytes.
struct Layout {
    std::uint64_t size = 0;
    template <class T> std::uint64_t add(int count, int per = 1) {
        const std::uint64_t at = size;
        size += align4(sizeof(T) * static_cast<std::uint64_t>(count) * per);
        return at;
    }
};

// Far past any scene (whose positions stay within 100000), near enough that the squared
// distances Detour compares stay finite: an overflow to inf makes them NaN, and a polygon
// whose every edge compares as NaN leaves Detour with no nearest edge to read.
constexpr float kMaxCoordinate = 1e6f;

bool in_range(float v) {
    return std::isfinite(v) && std::fabs(v) <= kMaxCoordinate;
}

bool in_range(const float* v, std::uint64_t n) {
    for (std::uint64_t i = 0; i < n; ++i)
        if (!in_range(v[i])) return false;
    return true;
}

} // namespace

bool nav_data_sound(const std::vector<unsigned char>& data) {
    if (data.size() < sizeof(dtMeshHeader)) return false;
    dtMeshHeader h;
    std::memcpy(&h, data.data(), sizeof h);
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return false;
    for (int n : {h.polyCount, h.vertCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount,
                  h.detailTriCount, h.bvNodeCount, h.offMeshConCount, h.offMeshBase})
        if (n < 0 || n > (1 << 24)) return false;
    // Polygon indices are 16 bits; the builder gives every polygon its detail mesh.
    if (h.polyCount == 0 || h.vertCount > 0xffff || h.polyCount > 0xffff ||
        h.detailMeshCount != h.polyCount || h.offMeshConCount != 0 || h.offMeshBase > h.polyCount)
        return false;
    if (!in_range(&h.walkableHeight, 3) || !in_range(h.bmin, 3) || !in_range(h.bmax, 3) ||
        !in_range(h.bvQuantFactor))
        return false;

    Layout l;
    l.add<dtMeshHeader>(1);
    const std::uint64_t verts = l.add<float>(h.vertCount, 3);
    const std::uint64_t polys = l.add<dtPoly>(h.polyCount);
    l.add<dtLink>(h.maxLinkCount);
    const std::uint64_t details = l.add<dtPolyDetail>(h.detailMeshCount);
    const std::uint64_t detail_verts = l.add<float>(h.detailVertCount, 3);
    const std::uint64_t detail_tris = l.add<unsigned char>(h.detailTriCount, 4);
    const std::uint64_t nodes = l.add<dtBVNode>(h.bvNodeCount);
    l.add<dtOffMeshConnection>(h.offMeshConCount);
    if (l.size != data.size()) return false;

    const unsigned char* base = data.data();
    const auto at = [base](std::uint64_t offset, auto* out, std::uint64_t i) {
        std::memcpy(out, base + offset + i * sizeof(*out), sizeof(*out));
    };
    for (std::uint64_t i = 0; i < 3 * static_cast<std::uint64_t>(h.vertCount); ++i) {
        float v;
        at(verts, &v, i);
        if (!in_range(v)) return false;
    }
    for (std::uint64_t i = 0; i < 3 * static_cast<std::uint64_t>(h.detailVertCount); ++i) {
        float v;
        at(detail_verts, &v, i);
        if (!in_range(v)) return false;
    }
    for (int p = 0; p < h.polyCount; ++p) {
        dtPoly poly;
        at(polys, &poly, static_cast<std::uint64_t>(p));
        if (poly.getType() != DT_POLYTYPE_GROUND || poly.vertCount < 3 ||
            poly.vertCount > DT_VERTS_PER_POLYGON)
            return false;
        for (int k = 0; k < poly.vertCount; ++k) {
            if (poly.verts[k] >= h.vertCount) return false;
            const unsigned short n = poly.neis[k];
            if (n != 0 && !(n & DT_EXT_LINK) && n > h.polyCount) return false;
        }
        dtPolyDetail d;
        at(details, &d, static_cast<std::uint64_t>(p));
        // A point's nearest spot on a polygon is sought over its detail triangles: with none,
        // Detour reads through a null edge.
        if (d.triCount == 0) return false;
        if (static_cast<std::uint64_t>(d.vertBase) + d.vertCount >
                static_cast<std::uint64_t>(h.detailVertCount) ||
            static_cast<std::uint64_t>(d.triBase) + d.triCount >
                static_cast<std::uint64_t>(h.detailTriCount))
            return false;
        // The nearest spot from outside a polygon is sought on its boundary edges alone.
        constexpr unsigned char kAnyBoundaryEdge =
            DT_DETAIL_EDGE_BOUNDARY | DT_DETAIL_EDGE_BOUNDARY << 2 | DT_DETAIL_EDGE_BOUNDARY << 4;
        bool boundary = false;
        for (unsigned t = 0; t < d.triCount; ++t) {
            unsigned char tri[4];
            std::memcpy(tri, base + detail_tris + (static_cast<std::uint64_t>(d.triBase) + t) * 4,
                        4);
            for (int k = 0; k < 3; ++k)
                if (tri[k] >= poly.vertCount + d.vertCount) return false;
            boundary = boundary || (tri[3] & kAnyBoundaryEdge) != 0;
        }
        if (!boundary) return false;
    }
    // The tree is walked by index, escaping forward over subtrees.
    for (int i = 0; i < h.bvNodeCount; ++i) {
        dtBVNode node;
        at(nodes, &node, static_cast<std::uint64_t>(i));
        if (node.i >= 0 ? node.i >= h.polyCount
                        : -static_cast<std::int64_t>(node.i) > h.bvNodeCount - i)
            return false;
    }
    return true;
}

} // namespace engine
