#include "app/desktop/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <numbers>

namespace desktop {
namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

glm::vec3 ring(float angle, float radius, float y) {
    return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

} // namespace

void MeshBuilder::add(std::string_view mesh, glm::vec3 center, glm::vec3 size, glm::vec3 colour,
                      const glm::mat4& world) {
    const glm::mat4 placed = glm::translate(world, center);
    if (mesh == "capsule") {
        capsule(placed, size, colour);
        return;
    }
    const glm::mat4 m = glm::scale(placed, size);
    if (mesh == "sphere")
        sphere(m, colour);
    else if (mesh == "star")
        star(m, colour);
    else if (mesh == "hand")
        hand(m, colour);
    else if (mesh == "cylinder")
        cylinder(m, colour);
    else
        box(m, colour);
}

void MeshBuilder::triangle(const glm::mat4& m, glm::vec3 a, glm::vec3 b, glm::vec3 c,
                           glm::vec3 colour) {
    glm::vec3 wa = m * glm::vec4(a, 1), wb = m * glm::vec4(b, 1), wc = m * glm::vec4(c, 1);
    glm::vec3 n = glm::cross(wb - wa, wc - wa);
    const float len = glm::length(n);
    if (len < 1e-12f) return; // degenerate: a pole, or a shape of zero size
    n /= len;
    // Every shape is convex about its origin, so outward is away from it; winding follows
    // the normal so culling can trust it whatever the transform did.
    const glm::vec3 origin = m * glm::vec4(0, 0, 0, 1);
    if (glm::dot(n, (wa + wb + wc) / 3.0f - origin) < 0) {
        n = -n;
        std::swap(wb, wc);
    }
    out_.push_back({wa, n, colour});
    out_.push_back({wb, n, colour});
    out_.push_back({wc, n, colour});
}

void MeshBuilder::box(const glm::mat4& m, glm::vec3 colour) {
    // Each face: its axis and the two others spanning it.
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (float side : {-0.5f, 0.5f}) {
            glm::vec3 c[4];
            const float us[4] = {-0.5f, 0.5f, 0.5f, -0.5f}, vs[4] = {-0.5f, -0.5f, 0.5f, 0.5f};
            for (int i = 0; i < 4; ++i) {
                c[i][axis] = side;
                c[i][u] = us[i];
                c[i][v] = vs[i];
            }
            triangle(m, c[0], c[1], c[2], colour);
            triangle(m, c[0], c[2], c[3], colour);
        }
    }
}

void MeshBuilder::sphere(const glm::mat4& m, glm::vec3 colour) {
    const int around = std::max(segments, 3), rings = std::max(segments / 2, 2);
    for (int r = 0; r < rings; ++r) {
        const float t0 = std::numbers::pi_v<float> * static_cast<float>(r) / rings;
        const float t1 = std::numbers::pi_v<float> * static_cast<float>(r + 1) / rings;
        for (int s = 0; s < around; ++s) {
            const float a0 = kTau * static_cast<float>(s) / around;
            const float a1 = kTau * static_cast<float>(s + 1) / around;
            const glm::vec3 p00 = ring(a0, 0.5f * std::sin(t0), 0.5f * std::cos(t0));
            const glm::vec3 p01 = ring(a1, 0.5f * std::sin(t0), 0.5f * std::cos(t0));
            const glm::vec3 p10 = ring(a0, 0.5f * std::sin(t1), 0.5f * std::cos(t1));
            const glm::vec3 p11 = ring(a1, 0.5f * std::sin(t1), 0.5f * std::cos(t1));
            if (r > 0) triangle(m, p00, p01, p11, colour);
            if (r < rings - 1) triangle(m, p00, p11, p10, colour);
        }
    }
}

void MeshBuilder::cylinder(const glm::mat4& m, glm::vec3 colour) {
    const int around = std::max(segments, 3);
    for (int s = 0; s < around; ++s) {
        const float a0 = kTau * static_cast<float>(s) / around;
        const float a1 = kTau * static_cast<float>(s + 1) / around;
        const glm::vec3 b0 = ring(a0, 0.5f, -0.5f), b1 = ring(a1, 0.5f, -0.5f);
        const glm::vec3 t0 = ring(a0, 0.5f, 0.5f), t1 = ring(a1, 0.5f, 0.5f);
        triangle(m, b0, b1, t1, colour);
        triangle(m, b0, t1, t0, colour);
        triangle(m, {0, 0.5f, 0}, t0, t1, colour);
        triangle(m, {0, -0.5f, 0}, b1, b0, colour);
    }
}

void MeshBuilder::capsule(const glm::mat4& placed, glm::vec3 size, glm::vec3 colour) {
    // Round ends of the smaller horizontal radius; an ellipse across when x and z differ.
    const float rx = 0.5f * size.x, rz = 0.5f * size.z;
    const float cap = std::min(std::min(rx, rz), 0.5f * size.y);
    const float half = 0.5f * size.y - cap; // of the straight part
    const int around = std::max(segments, 3), quarter = std::max(segments / 4, 1);
    struct Ring {
        float lat; // -pi/2 bottom pole .. pi/2 top pole
        float y;   // where the ring's sphere is centred
    };
    std::vector<Ring> rings;
    for (int i = 0; i <= quarter; ++i)
        rings.push_back(
            {-std::numbers::pi_v<float> / 2 * (1.0f - static_cast<float>(i) / quarter), -half});
    for (int i = 0; i <= quarter; ++i)
        rings.push_back({std::numbers::pi_v<float> / 2 * static_cast<float>(i) / quarter, half});
    const auto at = [&](float angle, const Ring& r) {
        const float k = std::cos(r.lat);
        return glm::vec3(rx * k * std::cos(angle), r.y + cap * std::sin(r.lat),
                         rz * k * std::sin(angle));
    };
    for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
        for (int s = 0; s < around; ++s) {
            const float a0 = kTau * static_cast<float>(s) / around;
            const float a1 = kTau * static_cast<float>(s + 1) / around;
            const glm::vec3 p00 = at(a0, rings[r]), p01 = at(a1, rings[r]);
            const glm::vec3 p10 = at(a0, rings[r + 1]), p11 = at(a1, rings[r + 1]);
            triangle(placed, p00, p01, p11, colour);
            triangle(placed, p00, p11, p10, colour);
        }
    }
}

void MeshBuilder::star(const glm::mat4& m, glm::vec3 colour) {
    // Five points up in the x-y plane, as thick as the box is deep, stretched to fill it.
    constexpr int kPoints = 5;
    constexpr float kInner = 0.382f; // of the outer radius: the classic star
    glm::vec3 rim[2 * kPoints];
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (int i = 0; i < 2 * kPoints; ++i) {
        const float a = std::numbers::pi_v<float> * (0.5f + static_cast<float>(i) / kPoints);
        const float r = i % 2 ? kInner : 1.0f;
        rim[i] = {r * std::cos(a), r * std::sin(a), 0};
        lo = glm::min(lo, rim[i]);
        hi = glm::max(hi, rim[i]);
    }
    for (glm::vec3& p : rim)
        p = glm::vec3((p.x - lo.x) / (hi.x - lo.x) - 0.5f, (p.y - lo.y) / (hi.y - lo.y) - 0.5f, 0);
    const glm::vec3 front(0, 0, 0.5f), back(0, 0, -0.5f);
    // Its middle, where the centre of the unstretched star went.
    const glm::vec3 mid((0 - lo.x) / (hi.x - lo.x) - 0.5f, (0 - lo.y) / (hi.y - lo.y) - 0.5f, 0);
    for (int i = 0; i < 2 * kPoints; ++i) {
        const glm::vec3 a = rim[i], b = rim[(i + 1) % (2 * kPoints)];
        triangle(m, mid + front, a + front, b + front, colour);
        triangle(m, mid + back, b + back, a + back, colour);
        triangle(m, a + back, b + back, b + front, colour);
        triangle(m, a + back, b + front, a + front, colour);
    }
}

void MeshBuilder::hand(const glm::mat4& m, glm::vec3 colour) {
    // Seen from behind, pointing forward (+z): a palm, four fingers curled up round what
    // it holds (which sits over the palm), and a thumb on the inner side. Parts are in
    // the unit box, each a box of its own.
    struct Part {
        glm::vec3 centre, size;
    };
    static constexpr Part kParts[] = {
        {{0, -0.2f, -0.2f}, {1.0f, 0.6f, 0.6f}},        // palm and the back of the hand
        {{0, -0.35f, 0.2f}, {1.0f, 0.3f, 0.35f}},       // the fingers' roots
        {{-0.36f, 0.05f, 0.41f}, {0.26f, 0.6f, 0.18f}}, // four fingers curled up
        {{-0.12f, 0.12f, 0.41f}, {0.22f, 0.75f, 0.18f}},
        {{0.12f, 0.1f, 0.41f}, {0.22f, 0.7f, 0.18f}},
        {{0.36f, 0.0f, 0.41f}, {0.24f, 0.55f, 0.18f}},
        {{-0.42f, 0.25f, 0.05f}, {0.16f, 0.5f, 0.3f}}, // the thumb over the held thing
    };
    for (const Part& p : kParts)
        box(glm::scale(glm::translate(m, p.centre), p.size), colour);
}

} // namespace desktop
