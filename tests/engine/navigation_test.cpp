/*
 * Builds navigation meshes from small JSON scenes and checks the paths, nearest points, footings,
 * cache files and walking agents that come out of them. Each test puts object fragments together,
 * loads them through the engine fixture and asks nav(), which answers for the scene loaded last.
 * The cache tests go round the engine's own navigation: they load the same scene into a fresh one
 * that points at a temporary folder, so the result has to come from the file or from a new build.
 * The agent tests set a destination and then step frames, so their expected positions follow from
 * speed, frame rate and frame count.
 */
#include "NavScenes.h"
#include "Probe.h"

#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavGeometry.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshCache.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <glm/geometric.hpp>
#include <recastnavigation/DetourNavMesh.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace testing_support;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

// An empty path or a single corner gives 0, so a missing path also fails the checks that ask for
// more than some length.
float length_of(const std::vector<glm::vec3>& corners) {
    float d = 0;
    for (std::size_t i = 1; i < corners.size(); ++i)
        d += glm::distance(corners[i - 1], corners[i]);
    return d;
}

// Where the path crosses the plane x = 0, or nothing when it stays on one side.
std::vector<float> crossings_of_x0(const std::vector<glm::vec3>& corners) {
    std::vector<float> zs;
    for (std::size_t i = 1; i < corners.size(); ++i) {
        const glm::vec3 a = corners[i - 1], b = corners[i];
        // A corner exactly on x = 0 counts as the positive side. A path passing through such a
        // corner is therefore counted once, and the two x values differ whenever the division
        // below is reached.
        if ((a.x < 0) == (b.x < 0)) continue;
        // Linear interpolation to x = 0: from (-1, z 3) to (1, z 4) it gives 3 + 1 * 1 / 2 = 3.5.
        zs.push_back(a.z + (b.z - a.z) * (0 - a.x) / (b.x - a.x));
    }
    return zs;
}

// The fixture has the same name as the engine's class, so the engine's type needs its namespace
// throughout these tests.
struct Navigation : EngineFixture {
    engine::Navigation& nav() { return engine_->navigation(); }
};

// One wall written in different ways: each must block x = 0 for |z| < 3.
struct WallCase {
    const char* what;
    std::string wall;
    // GoogleTest finds this by argument lookup and prints the case's name in failures instead of
    // the raw bytes of the struct.
    friend void PrintTo(const WallCase& c, std::ostream* os) { *os << c.what; }
};

struct NavigationWalls : Navigation, ::testing::WithParamInterface<WallCase> {};

TEST_P(NavigationWalls, APathGoesAroundTheWall) {
    // The helpers return bare JSON objects, so they are joined with a comma. A case may hold more
    // than one object, as round_pillars does.
    load(scene(floor_box() + ", " + GetParam().wall));
    ASSERT_TRUE(nav().ready());
    const auto p = nav().path({-3, 0, 0}, {3, 0, 0});
    ASSERT_THAT(p, Not(IsEmpty()));
    EXPECT_NEAR(p.front().x, -3, 0.05);
    EXPECT_NEAR(p.back().x, 3, 0.05);
    // The shortest way round passes about 3.3 m from the middle: 2 * sqrt(3 * 3 + 3.3 * 3.3) is
    // about 8.9, which leaves some room for the grid's coarseness.
    EXPECT_GT(length_of(p), 8.0f); // straight through would be 6
    const auto zs = crossings_of_x0(p);
    ASSERT_EQ(zs.size(), 1u);
    EXPECT_GT(std::abs(zs[0]), 3.25f); // the wall's end plus the agent's radius
}

// Every case comes to the same blocked stretch, z from -3 to 3. In offset_in_a_scaled_parent the
// centre lands at -2 + 2 * 1 = 0 and the length is 3 * 2 = 6. In turned, the 6 m along x lie along
// z after the quarter turn. The two pillars, each 3 m across, meet at z = 0.
INSTANTIATE_TEST_SUITE_P(
    Shapes, NavigationWalls,
    ::testing::Values(
        WallCase{"plain", wall_box()},
        WallCase{"on_an_inactive_object",
                 R"({ "name": "wall", "active": false, "position": [0, 1, 0], "components": [
                    { "class": "Collider", "size": [0.2, 2, 6] } ] })"},
        WallCase{"turned", R"({ "name": "wall", "position": [0, 1, 0], "rotation": [0, 90, 0],
                    "components": [ { "class": "Collider", "size": [6, 2, 0.2] } ] })"},
        WallCase{"scaled", R"({ "name": "wall", "position": [0, 1, 0], "scale": [0.2, 2, 6],
                    "components": [ { "class": "Collider", "size": [1, 1, 1] } ] })"},
        WallCase{"offset_in_a_scaled_parent",
                 R"({ "name": "g", "position": [0, 0, -2], "scale": [1, 1, 2], "children": [
                    { "name": "wall", "position": [0, 1, 0], "components": [
                      { "class": "Collider", "center": [0, 0, 1], "size": [0.2, 2, 3] } ] } ] })"},
        WallCase{"round_pillars", R"({ "name": "a", "position": [0, 1, -1.5], "components": [
                    { "class": "Collider", "shape": "capsule", "radius": 1.5, "height": 3 } ] },
                  { "name": "b", "position": [0, 1, 1.5], "components": [
                    { "class": "Collider", "shape": "sphere", "radius": 1.5 } ] })"}),
    [](const auto& param_info) { return std::string(param_info.param.what); });

TEST_F(Navigation, TriggersAndMovingCollidersDoNotCutTheMesh) {
    load(scene(floor_box() + ", " +
               box("zone", vec(0, 1, 0), vec(0.2f, 2, 6), R"(, "is_trigger": true)") + ", " +
               box("door", vec(0, 1, 0), vec(0.2f, 2, 6), R"(, "dynamic": true)")));
    const auto p = nav().path({-3, 0, 0}, {3, 0, 0});
    // Two corners are just the start and the end, so nothing made the path bend.
    ASSERT_EQ(p.size(), 2u);
    EXPECT_NEAR(length_of(p), 6, 0.05);
}

TEST_F(Navigation, StairsJoinTwoFloors) {
    load(scene(two_storeys()));
    // From under the upper floor to right above that spot.
    const auto p = nav().path({6, 0, 2}, {6, 2, 2});
    ASSERT_THAT(p, Not(IsEmpty()));
    EXPECT_NEAR(p.front().y, 0, 0.1);
    EXPECT_NEAR(p.back().y, 2, 0.1);
    EXPECT_GT(length_of(p), 10.0f); // back out, up the steps, and over again
    // Corners alone are tested, not the stretches between them, so the path must bend somewhere
    // inside this x and z range, at whatever height.
    bool on_stairs = false;
    for (const glm::vec3& c : p)
        on_stairs = on_stairs || (c.x > -0.5f && c.x < 3.5f && c.z > -3.5f && c.z < -2.0f);
    EXPECT_TRUE(on_stairs);
}

// Paths are remembered with the mesh they were found on: the same question asked of the next
// scene's mesh is answered by that mesh.
TEST_F(Navigation, ARememberedPathGoesWithItsScene) {
    load(scene(floor_box()));
    // This leaves the straight answer remembered. If it were carried over to the walled scene, the
    // same question would give a length of 6 and fail the check below.
    ASSERT_EQ(nav().path({-3, 0, 0}, {3, 0, 0}).size(), 2u);
    load(scene(floor_box() + ", " + wall_box()), "walled");
    EXPECT_GT(length_of(nav().path({-3, 0, 0}, {3, 0, 0})), 8.0f);
    load(scene(floor_box() + ", " + box("island", vec(20, -0.1f, 0), vec(4, 0.2f, 4))), "parted");
    EXPECT_THAT(nav().path({-3, 0, 0}, {20, 0, 0}), IsEmpty());
    // An empty answer may be remembered too, and must come back as empty rather than as a path.
    EXPECT_THAT(nav().path({-3, 0, 0}, {20, 0, 0}), IsEmpty()); // asked again: still none
}

TEST_F(Navigation, NoPathToAnIsland) {
    load(scene(floor_box() + ", " + box("island", vec(20, -0.1f, 0), vec(4, 0.2f, 4))));
    // Shows that the goal itself lies on the mesh, so the empty path below is due to the gap and
    // not to a missing end point.
    ASSERT_TRUE(nav().nearest({20, 0, 0}).has_value());
    EXPECT_THAT(nav().path({0, 0, 0}, {20, 0, 0}), IsEmpty());
}

TEST_F(Navigation, NearestSnapsOntoTheFloorWithinReach) {
    load(scene(floor_box()));
    const auto above = nav().nearest({1, 0.7f, 2});
    ASSERT_TRUE(above.has_value());
    EXPECT_NEAR(above->x, 1, 1e-3);
    EXPECT_NEAR(above->y, 0, 0.1);
    EXPECT_NEAR(above->z, 2, 1e-3);
    // Beyond the floor's edge, less the agent's radius: pulled back onto it.
    const auto off = nav().nearest({6, 0, 0});
    ASSERT_TRUE(off.has_value());
    // The floor ends at x = 5 and the agent's radius is 0.3, which puts the mesh's edge near 4.7.
    EXPECT_NEAR(off->x, 4.7, 0.1);
    // With a reach of 0.5 the search gets from 6 to 5.5 at most, short of the edge near 4.7, so
    // there is no answer.
    EXPECT_FALSE(nav().nearest({6, 0, 0}, {0.5f, 1, 0.5f}).has_value());
}

TEST_F(Navigation, TheTrianglesCoverTheFloorLessTheAgentsRadius) {
    load(scene(floor_box()));
    const auto t = nav().triangles();
    // The triangles come as a flat list of points, three to a triangle, with no index list.
    ASSERT_EQ(t.size() % 3, 0u);
    float area = 0;
    for (std::size_t i = 0; i < t.size(); i += 3) {
        // Half the length of the cross product of two sides is the triangle's area, whichever way
        // it is wound.
        area += glm::length(glm::cross(t[i + 1] - t[i], t[i + 2] - t[i])) / 2;
        for (std::size_t k = i; k < i + 3; ++k)
            ASSERT_NEAR(t[k].y, 0, 0.1);
    }
    // 0.3 m off every edge, and the edge cells themselves drop out as ledges.
    EXPECT_GT(area, 9.1f * 9.1f);
    // A 10 m floor less 0.3 m on both sides is 9.4 m across, the most the mesh can cover.
    EXPECT_LT(area, 9.4f * 9.4f);
}

TEST_F(Navigation, ASceneWithoutSolidGroundHasNoMesh) {
    load(scene(box("zone", vec(0, 0, 0), vec(4, 1, 4), R"(, "is_trigger": true)")));
    // The queries must still be callable without a mesh and answer with nothing.
    EXPECT_FALSE(nav().ready());
    EXPECT_FALSE(nav().nearest({0, 0, 0}).has_value());
    EXPECT_THAT(nav().path({0, 0, 0}, {1, 0, 0}), IsEmpty());
    EXPECT_THAT(nav().triangles(), IsEmpty());
}

// Geometry Recast cannot grid: a wall of no thickness (it rasterised out of bounds), a floor
// too large for any heightfield. Loading stays safe; such a floor gets no mesh.
TEST_F(Navigation, GeometryOutsideWhatRecastCanGridIsSafe) {
    // Nothing is asserted about this mesh; the check is that loading returns at all.
    load(scene(box("sheet", vec(0, 0, 0), vec(1, 1, 0))));
    load(scene(box("field", vec(0, 0, 0), vec(90000, 0.1f, 90000))), "field");
    EXPECT_FALSE(nav().ready());
}

// --- the polygon a walker stood on

// A walker's footing answers exactly as the full search does, wherever it was remembered from:
// points on a grid at heights on, above and between the floors, and the mesh's own corners and
// edge midpoints (on the polygons' borders), each asked with the footing of the point before it
// on the way, and of points straight above or below on the other storey.
struct FootingCase {
    const char* what;
    std::string objects;
    // Only x and z of these bounds are used; the y of each point comes from heights.
    glm::vec3 lo, hi;
    std::vector<float> heights;
    friend void PrintTo(const FootingCase& c, std::ostream* os) { *os << c.what; }
};

struct NavigationFooting : Navigation, ::testing::WithParamInterface<FootingCase> {};

// Compares bytes, not values within a tolerance: a footing must lead to the very same floats as
// the search, and even 0.0 against -0.0 would count as different. Two empty answers match.
bool same_answer(const std::optional<glm::vec3>& a, const std::optional<glm::vec3>& b) {
    return a.has_value() == b.has_value() && (!a || std::memcmp(&*a, &*b, sizeof *a) == 0);
}

TEST_P(NavigationFooting, AnswersAsTheSearchDoes) {
    const FootingCase& c = GetParam();
    load(scene(c.objects));
    ASSERT_TRUE(nav().ready());
    std::vector<glm::vec3> points;
    for (float h : c.heights)
        for (float x = c.lo.x; x <= c.hi.x; x += 0.13f)
            for (float z = c.lo.z; z <= c.hi.z; z += 0.11f)
                points.push_back({x, h, z});
    const auto corners = nav().triangles();
    for (std::size_t i = 0; i < corners.size(); ++i) {
        points.push_back(corners[i]);
        // The index steps to the next corner of the same triangle and wraps at its end. For i = 4
        // it is 4 - 1 + 2 = 5; for i = 5 it is 5 - 2 + 0 = 3, which closes the triangle.
        points.push_back((corners[i] + corners[i - i % 3 + (i + 1) % 3]) * 0.5f);
    }
    // A walker's reach, a path's, and one too low to reach the floor from every height.
    for (const glm::vec3 reach :
         {glm::vec3(0.3f, 1, 0.3f), glm::vec3(2, 4, 2), glm::vec3(0.5f, 0.1f, 0.5f)}) {
        // The answers of the plain search, found first for all points, are what both kinds of
        // footing are measured against.
        std::vector<std::optional<glm::vec3>> searched;
        for (const glm::vec3& p : points)
            searched.push_back(nav().nearest(p, reach));
        // The bound at the end uses whole numbers: with over at 10 it is 30 / 4 = 7, so kept must
        // be 8 or more. If no point qualified, 0 > 0 would fail too, so the check cannot pass on
        // nothing.
        int kept = 0, over = 0;
        // Declared outside the loop on purpose, so that each query starts from the footing the
        // previous point left behind. Moving it inside would test only empty footings.
        engine::NavFooting along;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const auto got = nav().nearest(points[i], reach, along);
            ASSERT_TRUE(same_answer(got, searched[i])) << "point " << i << " reach " << reach.x;
            // Straight over the mesh and near it: where a footing can answer.
            if (got && got->x == points[i].x && got->z == points[i].z &&
                std::abs(got->y - points[i].y) < 0.3f) {
                ++over;
                kept += along.kept;
            }
            // The polygon of the other storey over or under it.
            for (float dy : {-2.0f, 2.0f}) {
                // The first query is there only to fill the footing from 2 m above or below, and
                // its answer is ignored. The second asks for the real point with that misleading
                // footing and must still match the search.
                engine::NavFooting across;
                nav().nearest(points[i] + glm::vec3(0, dy, 0), reach, across);
                ASSERT_TRUE(same_answer(nav().nearest(points[i], reach, across), searched[i]))
                    << "point " << i << " footing from " << dy;
            }
        }
        // Most of those come from the footing, or it saves nothing.
        EXPECT_GT(kept, over * 3 / 4) << "reach " << reach.x;
    }
}

// The floor grid starts 0.5 m outside the floor's edge at 5, so points beside the mesh are
// compared as well: from 5.5 a reach of 0.3 finds nothing, while a reach of 2 is pulled back to
// about 4.7.
INSTANTIATE_TEST_SUITE_P(Scenes, NavigationFooting,
                         ::testing::Values(FootingCase{"floor",
                                                       floor_box(),
                                                       {-5.5f, 0, -5.5f},
                                                       {5.5f, 0, 5.5f},
                                                       {0.0f, 0.2f, 0.34f, 0.36f, 0.9f}},
                                           FootingCase{"wall",
                                                       floor_box() + ", " + wall_box(),
                                                       {-1, 0, -4},
                                                       {1, 0, 4},
                                                       {0.0f, 0.3f, 1.0f}},
                                           FootingCase{"two_storeys",
                                                       two_storeys(),
                                                       {-6.5f, 0, -4.5f},
                                                       {9.5f, 0, 4.5f},
                                                       {0.0f, 0.35f, 1.0f, 1.6f, 2.0f, 2.3f}}),
                         [](const auto& param_info) { return std::string(param_info.param.what); });

// --- the cache on disk

struct NavigationCache : Navigation {
    std::filesystem::path dir;
    void SetUp() override {
        Navigation::SetUp();
        // mkdtemp writes the folder's final name over the X's, so this has to be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/prankhouse-navcache-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Directory order is unspecified, so files().at(0) is meaningful only while the folder holds a
    // single file.
    std::vector<std::filesystem::path> files() const {
        std::vector<std::filesystem::path> out;
        for (const auto& e : std::filesystem::directory_iterator(dir))
            out.push_back(e.path());
        return out;
    }
    // The first call for a scene writes its cache file and later ones can read it. Using a new
    // navigation each time keeps a mesh held in memory from hiding what the file did. The
    // triangles are returned by value because the navigation ends with the call.
    std::vector<glm::vec3> load_cached(engine::Scene& s) {
        engine::Navigation fresh;
        fresh.load(s, dir.string());
        return fresh.triangles();
    }
};

TEST_F(NavigationCache, TheSecondLoadReadsTheFileTheFirstWrote) {
    engine::Scene& s = load(scene(floor_box() + ", " + wall_box()));
    const auto built = nav().triangles();
    ASSERT_EQ(load_cached(s), built);
    // The file's name follows from this hash of the geometry and the settings. The default
    // settings given here must be those the load uses, or the names would not agree.
    const auto hash = engine::nav_mesh_hash(engine::collect_nav_geometry(s), {});
    ASSERT_THAT(files(), ::testing::ElementsAre(engine::nav_cache_file(dir.string(), hash)));

    // Swap in another scene's mesh under this one's name: what loads is what the file holds.
    engine::Scene& other = load(scene(floor_box()), "other");
    const auto other_triangles = nav().triangles();
    // If the two meshes were equal, the last check could not tell a file that was read from a mesh
    // that was built again.
    ASSERT_NE(other_triangles, built);
    engine::write_nav_cache(dir.string(), hash,
                            engine::build_nav_mesh(engine::collect_nav_geometry(other), {}));
    // The same layout gives the same geometry and so the same hash, which now names the file
    // holding the other mesh.
    engine::Scene& again = load(scene(floor_box() + ", " + wall_box()), "again");
    EXPECT_EQ(load_cached(again), other_triangles);
}

// What lies in a cache file's place and is not a file, or promises more than it holds, is as
// missing: never waited on, never allocated for.
TEST_F(NavigationCache, APipeOrAFileShorterThanItsHeaderSaysIsAMiss) {
    engine::Scene& s = load(scene(floor_box() + ", " + wall_box()));
    const auto built = nav().triangles();
    // Called for its side effect: it writes the valid file whose header is borrowed below.
    load_cached(s);
    const auto file = files().at(0);
    const auto hash = engine::nav_mesh_hash(engine::collect_nav_geometry(s), {});
    std::string header(40, '\0');
    {
        std::ifstream in(file, std::ios::binary);
        in.read(header.data(), 40);
    }

    // A header whose size is 1 GiB, with no mesh after it: read in a child whose address
    // space has no room for that, so an allocation for it would end the child.
    std::uint64_t size = std::uint64_t{1} << 30;
    // The size is the eight bytes at offset 24. The rest of the header stays as it was written, so
    // the size is the only thing false about it.
    std::memcpy(header.data() + 24, &size, sizeof size);
    std::filesystem::remove(file);
    // The temporary stream is closed at the end of this statement, so all 40 bytes are on disk
    // before the child is forked.
    std::ofstream(file, std::ios::binary) << header;
    // The limit set below lasts for the life of a process, so it goes to a child and leaves the
    // other tests alone.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
#if !defined(__SANITIZE_ADDRESS__)
        // The first number in statm is the process's whole address space, counted in pages.
        std::ifstream statm("/proc/self/statm");
        std::uint64_t pages = 0;
        statm >> pages;
        // What is already mapped plus 256 MiB: enough for ordinary work, too little for a buffer
        // of 1 GiB. AddressSanitizer builds skip the limit and check only that the read is a miss.
        const rlim_t room =
            pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (rlim_t{256} << 20);
        const rlimit limit{room, room};
        setrlimit(RLIMIT_AS, &limit);
#endif
        try {
            // _exit leaves without running the exit handlers or flushing the buffers copied from
            // the parent. The codes are 0 for a miss, 1 for a mesh handed back and 2 for an
            // exception such as a failed allocation.
            _exit(engine::read_nav_cache(dir.string(), hash) ? 1 : 0);
        } catch (...) {
            _exit(2);
        }
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit code, so WIFEXITED is asked first.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;

    // A pipe in the file's place: a reader would wait for a writer that never comes.
    std::filesystem::remove(file);
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    EXPECT_FALSE(engine::read_nav_cache(dir.string(), hash).has_value());
    // Opening a pipe to write waits for the other end just as reading does, so this load must not
    // hang on storing its mesh either.
    EXPECT_EQ(load_cached(s), built);
}

struct Damage {
    const char* what;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*apply)(const std::filesystem::path&);
    friend void PrintTo(const Damage& d, std::ostream* os) { *os << d.what; }
};

struct NavigationCacheDamage : NavigationCache, ::testing::WithParamInterface<Damage> {};

TEST_P(NavigationCacheDamage, ADamagedFileIsBuiltAgainAndReplaced) {
    engine::Scene& s = load(scene(floor_box() + ", " + wall_box()));
    const auto built = nav().triangles();
    load_cached(s);
    const auto file = files().at(0);
    GetParam().apply(file);

    EXPECT_EQ(load_cached(s), built);
    const auto hash = engine::nav_mesh_hash(engine::collect_nav_geometry(s), {});
    // This reads the file directly and builds nothing, so a result means that a usable file now
    // lies in the damaged one's place.
    EXPECT_TRUE(engine::read_nav_cache(dir.string(), hash).has_value());
}

void truncate_to(const std::filesystem::path& f, std::uintmax_t n) {
    std::filesystem::resize_file(f, n);
}
void flip_byte_at(const std::filesystem::path& f, std::streamoff at) {
    std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
    io.seekg(at);
    // XOR with a value other than zero changes the byte whatever it was, so the damage cannot come
    // out as no change.
    const char c = static_cast<char>(io.get() ^ 0x5a);
    // A file stream has one position for reading and writing, and get() has moved it on by one.
    // Without this seek the next byte would be overwritten instead.
    io.seekp(at);
    io.put(c);
}

INSTANTIATE_TEST_SUITE_P(
    Files, NavigationCacheDamage,
    ::testing::Values(
        Damage{"empty", [](const std::filesystem::path& f) { truncate_to(f, 0); }},
        Damage{"cut_short",
               [](const std::filesystem::path& f) {
                   truncate_to(f, std::filesystem::file_size(f) - 7);
               }},
        Damage{"trailing_bytes",
               [](const std::filesystem::path& f) {
                   std::ofstream(f, std::ios::app | std::ios::binary) << "xx";
               }},
        Damage{"bad_magic", [](const std::filesystem::path& f) { flip_byte_at(f, 0); }},
        Damage{"bad_payload",
               [](const std::filesystem::path& f) {
                   // The cache header takes 40 bytes and Detour's own mesh header 100 more, so the
                   // middle of the file is at byte 70 or later, inside the mesh data.
                   flip_byte_at(f, static_cast<std::streamoff>(std::filesystem::file_size(f) / 2));
               }},
        Damage{"not_a_mesh", [](const std::filesystem::path& f) { std::ofstream(f) << "hello"; }}),
    [](const auto& param_info) { return std::string(param_info.param.what); });

// Altered with care: the checksum made good, so only what Detour would read can tell.
struct Tamper {
    const char* what;
    void (*apply)(std::vector<unsigned char>&);
    friend void PrintTo(const Tamper& t, std::ostream* os) { *os << t.what; }
};

struct NavigationCacheTamper : NavigationCache, ::testing::WithParamInterface<Tamper> {};

// Detour's tile data starts with its header, so the bytes are viewed in place and changes go
// straight into the vector. The reference holds only while the vector is not resized.
dtMeshHeader& header_of(std::vector<unsigned char>& data) {
    return *reinterpret_cast<dtMeshHeader*>(data.data());
}
dtPoly& first_poly(std::vector<unsigned char>& data) {
    const dtMeshHeader& h = header_of(data);
    // The vertices follow the header, three floats or 12 bytes each, and the polygons come after
    // them. The offset uses the header's count, so that must still be intact when this is called.
    const std::size_t at = sizeof(dtMeshHeader) + 12 * static_cast<std::size_t>(h.vertCount);
    return *reinterpret_cast<dtPoly*>(data.data() + at);
}

dtPolyDetail& first_detail(std::vector<unsigned char>& data) {
    const dtMeshHeader& h = header_of(data);
    // Detour pads each section to a multiple of 4: 13 becomes 16, and 12 stays 12.
    const auto padded = [](std::size_t n) { return (n + 3) & ~std::size_t{3}; };
    // The detail meshes come after the header, vertices, polygons and links, so one wrong count
    // ahead of them would move this offset.
    const std::size_t at = sizeof(dtMeshHeader) + 12 * static_cast<std::size_t>(h.vertCount) +
                           sizeof(dtPoly) * static_cast<std::size_t>(h.polyCount) +
                           padded(sizeof(dtLink) * static_cast<std::size_t>(h.maxLinkCount));
    return *reinterpret_cast<dtPolyDetail*>(data.data() + at);
}

// The first polygon's detail triangles with no edge on its boundary.
void no_boundary_edges(std::vector<unsigned char>& data) {
    const dtMeshHeader& h = header_of(data);
    const dtPolyDetail& detail = first_detail(data);
    // The detail triangles start behind the detail meshes, padded to 4, and the detail vertices at
    // 12 bytes each.
    const std::size_t tris =
        reinterpret_cast<const unsigned char*>(&detail) - data.data() +
        ((sizeof(dtPolyDetail) * static_cast<std::size_t>(h.detailMeshCount) + 3) &
         ~std::size_t{3}) +
        12 * static_cast<std::size_t>(h.detailVertCount);
    // A detail triangle is four bytes, three vertex indices and then its edge flags. With triBase
    // 5 and t = 1 the flags are at (5 + 1) * 4 + 3 = 27 bytes into the section.
    for (unsigned t = 0; t < detail.triCount; ++t)
        data[tris + (detail.triBase + t) * 4 + 3] = 0;
}

// Finite, but its squared distances overflow.
void far_first_vertex(std::vector<unsigned char>& data) {
    // Squared it is 1e60, while a float ends at about 3.4e38, so a distance computed from it
    // becomes infinite.
    const float far = 1e30f;
    std::memcpy(data.data() + sizeof(dtMeshHeader), &far, sizeof far);
}

TEST_P(NavigationCacheTamper, IsNeverHandedToDetourButBuiltAgain) {
    engine::Scene& s = load(scene(floor_box() + ", " + wall_box()));
    const auto built = nav().triangles();
    load_cached(s);
    const auto hash = engine::nav_mesh_hash(engine::collect_nav_geometry(s), {});
    auto cached = engine::read_nav_cache(dir.string(), hash);
    ASSERT_TRUE(cached.has_value());
    // Works on a copy of the mesh bytes alone; the cache file's own header is made anew when they
    // are written.
    std::vector<unsigned char> data = *cached;
    GetParam().apply(data);
    ASSERT_TRUE(engine::write_nav_cache(dir.string(), hash, data));
    // The file is well formed and its checksum fits, so this miss has to come from checking the
    // mesh's contents.
    EXPECT_FALSE(engine::read_nav_cache(dir.string(), hash).has_value());

    EXPECT_EQ(load_cached(s), built);
    EXPECT_TRUE(engine::read_nav_cache(dir.string(), hash).has_value()) << "and replaced";
}

// Each case breaks one thing while the length of the data stays the same. The counts no longer fit
// that length, the indices 60000 and 4000 point past this small mesh, and 200 corners exceed
// Detour's 6 to a polygon. The NaN bound is false in every ordered comparison, so a test for "too
// large" alone would let it through.
INSTANTIATE_TEST_SUITE_P(
    Files, NavigationCacheTamper,
    ::testing::Values(Tamper{"more_polygons", [](auto& d) { header_of(d).polyCount *= 2; }},
                      Tamper{"fewer_vertices", [](auto& d) { header_of(d).vertCount = 1; }},
                      Tamper{"negative_links", [](auto& d) { header_of(d).maxLinkCount = -5; }},
                      Tamper{"more_detail", [](auto& d) { header_of(d).detailTriCount += 1000; }},
                      Tamper{"off_mesh", [](auto& d) { header_of(d).offMeshConCount = 3; }},
                      Tamper{"vertex_index", [](auto& d) { first_poly(d).verts[1] = 60000; }},
                      Tamper{"neighbour", [](auto& d) { first_poly(d).neis[0] = 4000; }},
                      Tamper{"corners", [](auto& d) { first_poly(d).vertCount = 200; }},
                      Tamper{"no_detail_triangles", [](auto& d) { first_detail(d).triCount = 0; }},
                      Tamper{"no_boundary_edge", [](auto& d) { no_boundary_edges(d); }},
                      Tamper{"far_vertex", [](auto& d) { far_first_vertex(d); }},
                      Tamper{"bounds", [](auto& d) { header_of(d).bmax[1] = std::nanf(""); }}),
    [](const auto& param_info) { return std::string(param_info.param.what); });

// --- agents

struct NavAgents : Navigation {
    // Looks the walker up in the current scene and dereferences the result at once, so load_walker
    // has to come first.
    engine::NavAgent& agent() {
        return *engine_->scene().at_path("/walker")->get<engine::NavAgent>();
    }
    engine::SceneObject& walker() { return *engine_->scene().at_path("/walker"); }

    // The extra fields are pasted straight after the speed, so they must begin with a comma. The
    // speed of 2 m/s is what the distances in the tests below are worked out from.
    void load_walker(const std::string& ground, glm::vec3 at, const std::string& fields = "") {
        load(scene(ground + R"(, { "name": "walker", "position": )" + vec(at.x, at.y, at.z) +
                   R"(, "components": [ { "class": "NavAgent", "speed": 2)" + fields + " } ] }"));
    }
};

TEST_F(NavAgents, WalksAtItsSpeedTurningAtItsRateThenArrivesAndForgetsThePath) {
    fps = 50;
    load_walker(floor_box(), {-3, 0, -3}, R"(, "turn_speed": 90)");
    agent().set_destination({3, 0, -3});
    frames(10); // 0.2 s
    // 10 frames at 50 a second are 0.2 s, and at 2 m/s that is 0.4 m: from -3 to -2.6, with 5.6 of
    // the 6 m left.
    EXPECT_NEAR(walker().position().x, -2.6, 1e-3);
    EXPECT_NEAR(walker().position().z, -3, 1e-3);
    EXPECT_NEAR(walker().position().y, 0, 0.1);
    EXPECT_NEAR(agent().remaining_distance(), 5.6, 0.01);
    // Facing +z at first, it has turned 18 of the 90 degrees towards +x.
    const glm::vec3 f = walker().forward();
    EXPECT_NEAR(glm::degrees(std::atan2(f.x, f.z)), 18, 0.1);

    // With the first 10 that makes 150 frames, or 3 s, just what 6 m take at 2 m/s.
    frames(140); // 3 s in all
    EXPECT_FALSE(agent().has_path());
    EXPECT_EQ(agent().remaining_distance(), 0);
    EXPECT_NEAR(walker().position().x, 3, 0.01);
    EXPECT_NEAR(walker().forward().x, 1, 1e-3);
}

TEST_F(NavAgents, KeepsItsPaceRoundCornersWithinAFrame) {
    fps = 10; // 0.2 m a frame: corners fall inside frames
    load_walker(floor_box() + ", " + wall_box(), {-3, 0, 0});
    agent().set_destination({3, 0, 0});
    frames(1);
    float left = agent().remaining_distance();
    // The first frame has both planned the path and walked 0.2 m of it, so that step is added
    // back.
    const float total = left + 0.2f;
    ASSERT_GT(total, 8.0f);
    // Stops short of the end, where the last step may be less than a full 0.2 m.
    while (left > 0.6f) {
        frames(1);
        const float now = agent().remaining_distance();
        EXPECT_NEAR(left - now, 0.2f, 1e-3) << "at " << now;
        left = now;
    }
}

TEST_F(NavAgents, ADisabledAgentStaysAndKeepsItsPath) {
    load_walker(floor_box(), {-3, 0, -3});
    agent().set_destination({3, 0, -3});
    frames(5);
    agent().set_enabled(false);
    const glm::vec3 at = walker().position();
    const float left = agent().remaining_distance();
    frames(50);
    // Compared exactly: a disabled agent must not drift even by rounding.
    EXPECT_EQ(walker().position(), at);
    EXPECT_TRUE(agent().has_path());
    EXPECT_EQ(agent().remaining_distance(), left);
    agent().set_enabled(true);
    frames(5);
    EXPECT_GT(walker().position().x, at.x);
}

TEST_F(NavAgents, StopHaltsItAndDropsADestinationNotYetPlanned) {
    load_walker(floor_box(), {-3, 0, -3});
    agent().set_destination({3, 0, -3});
    frames(5);
    agent().stop();
    const glm::vec3 at = walker().position();
    // No frame runs between these two calls, so the request is still waiting when stop() comes.
    // Had it survived, the 20 frames below would carry the walker off.
    agent().set_destination({-3, 0, 3});
    agent().stop();
    frames(20);
    EXPECT_EQ(walker().position(), at);
    EXPECT_FALSE(agent().has_path());
}

TEST_F(NavAgents, WithoutAPathItStays) {
    load_walker(floor_box() + ", " + box("island", vec(20, -0.1f, 0), vec(4, 0.2f, 4)), {0, 0, 0});
    agent().set_destination({20, 0, 0});
    frames(50);
    // Exact again: without a path the walker is not even shifted to the mesh's own height.
    EXPECT_EQ(walker().position(), glm::vec3(0, 0, 0));
    EXPECT_FALSE(agent().has_path());
}

TEST_F(NavAgents, KeepsItsBaseOffsetAboveTheStairs) {
    fps = 50;
    load_walker(two_storeys(), {-2, 0.9f, -2.75f}, R"(, "base_offset": 0.9)");
    // The destination is a point on the ground, without the offset, while the walker's own
    // position carries the 0.9 on top.
    agent().set_destination({6, 2, -2.75f});
    float highest = 0;
    // Planning waits for a frame, so without this one has_path() could be false at once and the
    // loop would check nothing.
    frames(1);
    // 300 frames are 6 s or 12 m of walking, more than the roughly 9 m of this route, so the limit
    // only ends a walk that got stuck.
    for (int i = 0; i < 300 && agent().has_path(); ++i) {
        frames(1);
        const glm::vec3 p = walker().position();
        if (p.x > 0.3f && p.x < 2.7f) { // along the steps' noses, 0.2 m up every 0.3 m
            // Less its offset the walker should be on the line through the noses: at x = 1.5 that
            // is 0.2 + 1 = 1.2. The tolerance is smaller than one step's 0.2 m.
            EXPECT_NEAR(p.y - 0.9f, 0.2f + p.x * 2 / 3, 0.15) << "at x " << p.x;
        }
        highest = std::max(highest, p.y);
    }
    EXPECT_FALSE(agent().has_path());
    EXPECT_NEAR(walker().position().y, 2.9, 0.1);
    // The upper floor plus the offset is 2.9, so this rules out a hop above the floor at the top
    // of the stairs.
    EXPECT_LT(highest, 3.0f);
}

} // namespace
