#include "engine/navigation/Navigation.h"

#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavFootingCheck.h"
#include "engine/navigation/NavGeometry.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshCache.h"
#include "engine/scene/Scene.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <unordered_map>

namespace engine {
namespace {

constexpr int kQueryNodes = 4096;
constexpr int kMaxPathPolys = 1024;
constexpr int kMaxCorners = 256;
// How far above or below the walker the mesh may be to carry it.
constexpr glm::vec3 kFootReach = {0.3f, 1.0f, 0.3f};
// The nearest polygon is looked for in this box first: a wide search weighs every polygon of
// a room, and what lies on or just by the mesh is found in this one as well.
constexpr glm::vec3 kNearReach = {0.5f, 1.0f, 0.5f};
// Paths remembered, with their questions, before the memory starts again (a few MB at most).
constexpr std::size_t kPathsKept = 8192;
// A corner this close counts as reached, so rounding cannot leave a path a hair long.
constexpr float kArrivalSlack = 1e-4f;

float yaw_of(glm::vec3 direction) {
    return std::atan2(direction.x, direction.z);
}

// The signed angle from `from` to `to`, in (-pi, pi].
float angle_between(float from, float to) {
    return std::remainder(to - from, 2.0f * glm::pi<float>());
}

} // namespace

struct Navigation::Mesh {
    dtNavMesh* nav = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    std::unique_ptr<NavFootingCheck> footing_check;

    Mesh() = default;
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;
    ~Mesh() {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(nav);
    }

    // Null when Detour does not take the data.
    static std::unique_ptr<Mesh> open(const std::vector<unsigned char>& data) {
        auto m = std::make_unique<Mesh>();
        m->nav = dtAllocNavMesh();
        m->query = dtAllocNavMeshQuery();
        if (!m->nav || !m->query) return nullptr;
        auto* copy = static_cast<unsigned char*>(dtAlloc(data.size(), DT_ALLOC_PERM));
        if (!copy) return nullptr;
        std::memcpy(copy, data.data(), data.size());
        if (dtStatusFailed(m->nav->init(copy, static_cast<int>(data.size()), DT_TILE_FREE_DATA))) {
            dtFree(copy);
            return nullptr;
        }
        if (dtStatusFailed(m->query->init(m->nav, kQueryNodes))) return nullptr;
        m->footing_check = std::make_unique<NavFootingCheck>(*m->nav, *m->query, m->filter);
        return m;
    }

    // The last few answers: paths are asked for from one place to many (the mesh never
    // changes, so an answer holds for the same question).
    struct Asked {
        glm::vec3 point{0}, reach{0}, on_mesh{0};
        dtPolyRef ref = 0;
    };
    mutable std::array<Asked, 4> asked;
    mutable std::size_t next_asked = 0;

    // Paths found, by their question: the mesh never changes, and the self-playing demo asks
    // the same ways again and again (the teacher's way between her waypoints ten times a
    // second, the ways round her from every spot of a grid while the player waits).
    struct Question {
        std::array<std::uint32_t, 6> bits;
        bool operator==(const Question&) const = default;
    };
    struct QuestionHash {
        std::size_t operator()(const Question& q) const {
            std::uint64_t h = 1469598103934665603ULL;
            for (std::uint32_t b : q.bits)
                h = (h ^ b) * 1099511628211ULL;
            return static_cast<std::size_t>(h);
        }
    };
    mutable std::unordered_map<Question, std::vector<glm::vec3>, QuestionHash> paths;
    // Detour's answers are written here, not into fresh buffers for every path.
    mutable std::vector<dtPolyRef> corridor = std::vector<dtPolyRef>(kMaxPathPolys);
    mutable std::vector<float> corners = std::vector<float>(3 * kMaxCorners);

    dtPolyRef nearest(glm::vec3 point, glm::vec3 reach, glm::vec3& on_mesh,
                      NavFooting* footing = nullptr) const {
        dtPolyRef ref = find_nearest(point, reach, on_mesh, footing);
        if (footing) footing->poly = ref;
        return ref;
    }

    dtPolyRef find_nearest(glm::vec3 point, glm::vec3 reach, glm::vec3& on_mesh,
                           NavFooting* footing) const {
        if (footing) footing->kept = false;
        for (const Asked& a : asked)
            if (a.ref && a.point == point && a.reach == reach) {
                on_mesh = a.on_mesh;
                return a.ref;
            }
        dtPolyRef ref = 0;
        if (footing && footing->poly) {
            const auto last = static_cast<dtPolyRef>(footing->poly);
            if (last == footing->poly &&
                footing_check->answers(last, &point.x, &reach.x, &on_mesh.x)) {
                ref = last;
                footing->kept = true;
            }
        }
        if (!ref && reach.x > kNearReach.x && reach.y > kNearReach.y && reach.z > kNearReach.z)
            ref = surely_nearest(point, kNearReach, on_mesh);
        if (!ref) ref = nearest_within(point, reach, on_mesh, nullptr);
        if (ref) {
            asked[next_asked] = {point, reach, on_mesh, ref};
            next_asked = (next_asked + 1) % asked.size();
        }
        return ref;
    }

    dtPolyRef nearest_within(glm::vec3 point, glm::vec3 reach, glm::vec3& on_mesh,
                             bool* over) const {
        dtPolyRef ref = 0;
        float out[3];
        bool above = false;
        if (dtStatusFailed(
                query->findNearestPoly(&point.x, &reach.x, &filter, &ref, out, &above)) ||
            ref == 0)
            return 0;
        on_mesh = {out[0], out[1], out[2]};
        if (over) *over = above;
        return ref;
    }

    // The polygon found in the small box, when no polygon outside it can be nearer by
    // Detour's own measure (the height over a polygon less the climb, else the distance), so
    // that the wide search would have found the same one.
    dtPolyRef surely_nearest(glm::vec3 point, glm::vec3 reach, glm::vec3& on_mesh) const {
        bool over = false;
        const dtPolyRef ref = nearest_within(point, reach, on_mesh, &over);
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        if (!ref || dtStatusFailed(nav->getTileAndPolyByRef(ref, &tile, &poly))) return 0;
        const float climb = tile->header->walkableClimb;
        float found = glm::distance(point, on_mesh);
        if (over) found = std::max(0.0f, std::abs(point.y - on_mesh.y) - climb);
        const float outside = std::min({reach.x, reach.z, reach.y - climb});
        return found < outside ? ref : 0;
    }
};

Navigation::Navigation() = default;
Navigation::~Navigation() = default;

void Navigation::load(Scene& scene, const std::string& cache_dir) {
    unload();
    scene_ = &scene;
    // Agents come with the scene and nothing makes one later, so find them once.
    for (SceneObject* o : scene.objects())
        for (const auto& comp : o->components())
            if (auto* agent = dynamic_cast<NavAgent*>(comp.get())) agents_.push_back(agent);
    footings_.assign(agents_.size(), NavFooting{});
    const NavGeometry geometry = collect_nav_geometry(scene);
    if (geometry.empty()) return;
    const NavBuildSettings settings;
    const std::uint64_t hash = nav_mesh_hash(geometry, settings);
    if (!cache_dir.empty())
        if (auto data = read_nav_cache(cache_dir, hash)) mesh_ = Mesh::open(*data);
    if (mesh_) return;
    const std::vector<unsigned char> data = build_nav_mesh(geometry, settings);
    if (data.empty()) return;
    mesh_ = Mesh::open(data);
    // A cache that cannot be written only costs the next start its build time.
    if (mesh_ && !cache_dir.empty()) write_nav_cache(cache_dir, hash, data);
}

void Navigation::unload() {
    mesh_.reset();
    scene_ = nullptr;
    agents_.clear();
    footings_.clear();
}

bool Navigation::ready() const {
    return mesh_ != nullptr;
}

std::optional<glm::vec3> Navigation::nearest(glm::vec3 point, glm::vec3 reach) const {
    if (!mesh_) return std::nullopt;
    glm::vec3 on_mesh;
    if (!mesh_->nearest(point, reach, on_mesh)) return std::nullopt;
    return on_mesh;
}

std::optional<glm::vec3> Navigation::nearest(glm::vec3 point, glm::vec3 reach,
                                             NavFooting& footing) const {
    if (!mesh_) return std::nullopt;
    glm::vec3 on_mesh;
    if (!mesh_->nearest(point, reach, on_mesh, &footing)) return std::nullopt;
    return on_mesh;
}

std::vector<glm::vec3> Navigation::path(glm::vec3 from, glm::vec3 to) const {
    if (!mesh_) return {};
    // By the bits of the points: exactly the same question has exactly the same answer.
    Mesh::Question q{};
    std::memcpy(q.bits.data(), &from.x, 3 * sizeof(float));
    std::memcpy(q.bits.data() + 3, &to.x, 3 * sizeof(float));
    if (const auto it = mesh_->paths.find(q); it != mesh_->paths.end()) return it->second;
    std::vector<glm::vec3> corners = find_path(from, to);
    if (mesh_->paths.size() >= kPathsKept) mesh_->paths.clear();
    mesh_->paths.emplace(q, corners);
    return corners;
}

std::vector<glm::vec3> Navigation::find_path(glm::vec3 from, glm::vec3 to) const {
    const glm::vec3 reach = {2, 4, 2};
    glm::vec3 start, end;
    const dtPolyRef start_ref = mesh_->nearest(from, reach, start);
    const dtPolyRef end_ref = mesh_->nearest(to, reach, end);
    if (!start_ref || !end_ref) return {};

    std::vector<dtPolyRef>& polys = mesh_->corridor;
    int npolys = 0;
    if (dtStatusFailed(mesh_->query->findPath(start_ref, end_ref, &start.x, &end.x, &mesh_->filter,
                                              polys.data(), &npolys, kMaxPathPolys)) ||
        npolys == 0 || polys[static_cast<std::size_t>(npolys - 1)] != end_ref)
        return {}; // Detour answers an unreachable goal with the way to the closest poly

    std::vector<float>& corners = mesh_->corners;
    int ncorners = 0;
    if (dtStatusFailed(mesh_->query->findStraightPath(&start.x, &end.x, polys.data(), npolys,
                                                      corners.data(), nullptr, nullptr, &ncorners,
                                                      kMaxCorners)))
        return {};
    std::vector<glm::vec3> out;
    out.reserve(static_cast<std::size_t>(ncorners));
    for (int i = 0; i < ncorners; ++i) {
        const float* c = &corners[static_cast<std::size_t>(i) * 3];
        out.emplace_back(c[0], c[1], c[2]);
    }
    return out;
}

std::vector<glm::vec3> Navigation::triangles() const {
    std::vector<glm::vec3> out;
    if (!mesh_) return out;
    const dtNavMesh& nav = *mesh_->nav;
    for (int t = 0; t < nav.getMaxTiles(); ++t) {
        const dtMeshTile* tile = nav.getTile(t);
        if (!tile || !tile->header) continue;
        for (int i = 0; i < tile->header->polyCount; ++i) {
            const dtPoly& poly = tile->polys[i];
            if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
            const dtPolyDetail& pd = tile->detailMeshes[i];
            for (unsigned j = 0; j < pd.triCount; ++j) {
                const unsigned char* tri = &tile->detailTris[(pd.triBase + j) * 4];
                for (int k = 0; k < 3; ++k) {
                    const float* v =
                        tri[k] < poly.vertCount
                            ? &tile->verts[poly.verts[tri[k]] * 3]
                            : &tile->detailVerts[(pd.vertBase + tri[k] - poly.vertCount) * 3];
                    out.emplace_back(v[0], v[1], v[2]);
                }
            }
        }
    }
    return out;
}

void Navigation::move_agents(double seconds) {
    for (std::size_t i = 0; i < agents_.size(); ++i)
        if (agents_[i]->is_live()) walk(*agents_[i], footings_[i], static_cast<float>(seconds));
}

void Navigation::walk(NavAgent& a, NavFooting& footing, float seconds) const {
    SceneObject& o = a.object();
    const glm::vec3 lift(0, a.base_offset, 0);
    const glm::vec3 feet = o.position() - lift;
    if (a.dirty_) {
        a.dirty_ = false;
        a.planned_ = true;
        a.corners_ = path(feet, a.destination_);
    }
    if (a.corners_.empty()) return;

    // Walk from where the object is, in case something else has moved it.
    auto& corners = a.corners_;
    corners.front() = feet;
    float budget = std::max(0.0f, a.speed * seconds);
    glm::vec3 heading(0);
    while (corners.size() > 1 && budget > 0) {
        const glm::vec3 leg = corners[1] - corners[0];
        const float length = glm::length(leg);
        if (length > 1e-6f) heading = leg;
        if (length <= budget + kArrivalSlack) {
            budget -= length;
            corners.erase(corners.begin());
        } else {
            corners[0] += leg * (budget / length);
            budget = 0;
        }
    }
    glm::vec3 at = corners.front();
    if (glm::vec3 ground; mesh_ && mesh_->nearest(at, kFootReach, ground, &footing))
        at.y = ground.y;
    o.set_position(at + lift);
    if (corners.size() == 1) {
        corners.clear();
    } else {
        corners.front() = at;
    }

    heading.y = 0;
    if (glm::length(heading) > 1e-6f) {
        const float now = yaw_of(o.forward());
        const float turn = angle_between(now, yaw_of(heading));
        const float most = glm::radians(a.turn_speed) * seconds;
        const float yaw = now + std::clamp(turn, -most, most);
        o.set_rotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
    }
}

} // namespace engine
