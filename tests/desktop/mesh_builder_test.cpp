/*
 * Builds meshes into plain vertex lists and checks their geometry without a window or graphics
 * device. Each test appends one shape through MeshBuilder, then measures the result by its bounds
 * or reads it three vertices at a time as triangles. The checks cover size, facing, colour, the
 * world transform and degenerate input.
 */
#include "app/desktop/render/MeshBuilder.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace {

using desktop::MeshBuilder;
using desktop::Vertex;

// The limits start inside out so that the first vertex replaces both. An empty list leaves lo
// above hi.
struct Bounds {
    glm::vec3 lo{1e9f}, hi{-1e9f};
};
Bounds bounds(const std::vector<Vertex>& v) {
    Bounds b;
    for (const Vertex& x : v) {
        b.lo = glm::min(b.lo, x.position);
        b.hi = glm::max(b.hi, x.position);
    }
    return b;
}

class EveryMesh : public ::testing::TestWithParam<const char*> {};

// Each mesh fills its full extents, faces outward with unit normals, and winds its
// triangles to agree with the normal (so back faces can be culled).
TEST_P(EveryMesh, FillsItsBoxAndFacesOutward) {
    std::vector<Vertex> v;
    // The centre is off the origin and differs on each axis, so a shape that ignores it or swaps
    // axes misses its bounds. On x the box must span 0.75 to 1.25.
    const glm::vec3 center = {1, 2, 3}, size = {0.5f, 1.7f, 0.5f};
    MeshBuilder(v).add(GetParam(), center, size, {0.2f, 0.4f, 0.6f}, glm::mat4(1));
    ASSERT_FALSE(v.empty());
    ASSERT_EQ(v.size() % 3, 0u);
    const Bounds b = bounds(v);
    // Flat facets can stop short of the true curve, so round shapes get 0.04 of slack where the
    // box must be exact to rounding.
    const float round = std::string(GetParam()) == "box" ? 1e-5f : 0.04f; // facets
    for (int a = 0; a < 3; ++a) {
        EXPECT_NEAR(b.lo[a], center[a] - size[a] / 2, round) << "axis " << a;
        EXPECT_NEAR(b.hi[a], center[a] + size[a] / 2, round) << "axis " << a;
    }
    for (std::size_t i = 0; i < v.size(); i += 3) {
        const glm::vec3 n = v[i].normal;
        EXPECT_NEAR(glm::length(n), 1, 1e-4);
        const glm::vec3 mid = (v[i].position + v[i + 1].position + v[i + 2].position) / 3.0f;
        // The direction from the centre to the triangle's middle stands for outward. On the box's
        // top face that is 0.85 up along a normal of (0, 1, 0), which gives a positive product.
        EXPECT_GT(glm::dot(n, mid - center), 0) << "triangle " << i / 3 << " faces in";
        const glm::vec3 wound =
            glm::cross(v[i + 1].position - v[i].position, v[i + 2].position - v[i].position);
        // The cross product points to the side from which the corners run counter-clockwise. A
        // triangle of no area gives zero and fails too.
        EXPECT_GT(glm::dot(wound, n), 0);
        EXPECT_EQ(v[i].colour, glm::vec3(0.2f, 0.4f, 0.6f));
    }
}

INSTANTIATE_TEST_SUITE_P(Meshes, EveryMesh,
                         ::testing::Values("box", "sphere", "cylinder", "capsule", "star"));

// The hand is boxes of its own, so only its extents are the mesh's promise.
TEST(MeshBuilder, TheHandFillsItsBox) {
    std::vector<Vertex> v;
    // Centred on the origin, each bound is half the size: 0.22 long gives 0.11 either way, and
    // 0.09 gives 0.045.
    MeshBuilder(v).add("hand", {0, 0, 0}, {0.09f, 0.09f, 0.22f}, {1, 1, 1}, glm::mat4(1));
    const Bounds b = bounds(v);
    EXPECT_NEAR(b.lo.z, -0.11f, 1e-4f);
    EXPECT_NEAR(b.hi.z, 0.11f, 1e-4f);
    EXPECT_NEAR(b.hi.y, 0.045f, 0.002f);
    EXPECT_NEAR(b.lo.x, -0.045f, 1e-4f);
}

TEST(MeshBuilder, ABoxIsTwelveTrianglesAndAnUnknownMeshIsABox) {
    std::vector<Vertex> box, odd;
    MeshBuilder(box).add("box", {0, 0, 0}, {1, 1, 1}, {1, 1, 1}, glm::mat4(1));
    MeshBuilder(odd).add("teapot", {0, 0, 0}, {1, 1, 1}, {1, 1, 1}, glm::mat4(1));
    // Six faces of two triangles, with three vertices each and none shared, make 36.
    EXPECT_EQ(box.size(), 36u);
    EXPECT_EQ(odd.size(), 36u);
}

TEST(MeshBuilder, TheWorldTransformPlacesTurnsAndStretches) {
    std::vector<Vertex> v;
    // glm multiplies each step on the right, so a vertex is scaled first, then turned, then moved.
    // The corner (0.5, 0.5, 2) becomes (1, 0.5, 2), then (2, 0.5, -1), then (12, 0.5, -1).
    glm::mat4 world = glm::translate(glm::mat4(1), {10, 0, 0});
    world = glm::rotate(world, glm::radians(90.0f), {0, 1, 0});
    world = glm::scale(world, {2, 1, 1});
    MeshBuilder(v).add("box", {0, 0, 0}, {1, 1, 4}, {1, 1, 1}, world);
    const Bounds b = bounds(v);
    // Local z (4 long) turns onto world x; local x (1, scaled by 2) onto world -z.
    EXPECT_NEAR(b.hi.x - b.lo.x, 4, 1e-4);
    EXPECT_NEAR(b.hi.z - b.lo.z, 2, 1e-4);
    EXPECT_NEAR((b.hi.x + b.lo.x) / 2, 10, 1e-4);
}

// A negative scale on one axis reverses handedness, so a normal taken from the transformed
// corners' cross product would point inward unless corrected. The box is centred on the origin, so
// a triangle's middle is itself the outward direction.
TEST(MeshBuilder, AMirroringTransformStillFacesOutward) {
    std::vector<Vertex> v;
    MeshBuilder(v).add("box", {0, 0, 0}, {1, 1, 1}, {1, 1, 1},
                       glm::scale(glm::mat4(1), {-1, 1, 1}));
    for (std::size_t i = 0; i < v.size(); i += 3) {
        const glm::vec3 mid = (v[i].position + v[i + 1].position + v[i + 2].position) / 3.0f;
        EXPECT_GT(glm::dot(v[i].normal, mid), 0);
    }
}

// With no height, some triangles can collapse, and normalising a zero-length vector gives NaN.
TEST(MeshBuilder, AFlatShapeMakesNoBrokenTriangles) {
    std::vector<Vertex> v;
    MeshBuilder(v).add("sphere", {0, 0, 0}, {1, 0, 1}, {1, 1, 1}, glm::mat4(1));
    for (const Vertex& x : v)
        EXPECT_FALSE(std::isnan(x.normal.x) || std::isnan(x.normal.y) || std::isnan(x.normal.z));
}

} // namespace
