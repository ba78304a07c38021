// The still house's pieces a view draws: every piece the view can hold, whatever lies in
// front of it (a room through an open door), and none wholly out of it (a room behind the
// eye, or under the view's lower edge); a triangle reaching out of its piece is drawn
// wherever it shows, and no triangle is lost or drawn twice by the ordering.
#include "app/desktop/render/StillChunks.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

using desktop::Chunk;
using desktop::DrawSpan;
using desktop::Frustum;
using desktop::StillChunks;
using desktop::Vertex;

// A flat triangle on the floor over x0..x1, z0..z1, its material marking whose it is.
void floor_triangle(std::vector<Vertex>& v, float x0, float x1, float z0, float z1, int mark) {
    for (glm::vec3 p : {glm::vec3(x0, 0, z0), glm::vec3(x1, 0, z0), glm::vec3(x0, 0, z1)})
        v.push_back({p, {0, 1, 0}, {1, 1, 1}, static_cast<float>(mark)});
}

// Rooms 4 m square in a row along x, each floor a triangle; the eye 1.6 m up.
constexpr float kRoom = 4.0f;
std::vector<Vertex> row_of_rooms(int rooms) {
    std::vector<Vertex> v;
    for (int i = 0; i < rooms; ++i)
        floor_triangle(v, i * kRoom + 0.5f, i * kRoom + 3.5f, 0.5f, 3.5f, i);
    return v;
}

glm::mat4 looking(glm::vec3 eye, glm::vec3 at) {
    return glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.05f, 200.0f) *
           glm::lookAt(eye, at, glm::vec3(0, 1, 0));
}

std::set<int> drawn(const std::vector<Vertex>& v, const std::vector<Chunk>& chunks,
                    const glm::mat4& view) {
    std::vector<DrawSpan> spans;
    StillChunks::visible(chunks, Frustum(view), spans);
    std::set<int> marks;
    for (const DrawSpan& s : spans)
        for (GLint i = s.first; i < s.first + s.count; ++i)
            marks.insert(static_cast<int>(v[static_cast<std::size_t>(i)].material));
    return marks;
}

struct ViewCase {
    std::string name;
    glm::vec3 eye, at;
    std::set<int> rooms; // those drawn, of five
};

class StillChunksView : public ::testing::TestWithParam<ViewCase> {};

TEST_P(StillChunksView, DrawsTheRoomsTheViewHolds) {
    std::vector<Vertex> v = row_of_rooms(5);
    const std::vector<Chunk> chunks = StillChunks::split(v, 0, static_cast<GLsizei>(v.size()));
    EXPECT_EQ(drawn(v, chunks, looking(GetParam().eye, GetParam().at)), GetParam().rooms);
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, StillChunksView,
    ::testing::Values(
        // In room 2, looking down the row through the doors: the rooms ahead, not those behind.
        ViewCase{"in_room_2_looking_on", {8.6f, 1.6f, 2}, {30, 1.6f, 2}, {2, 3, 4}},
        // ... and back: its own floor is under the view's lower edge.
        ViewCase{"in_room_2_looking_back", {8.6f, 1.6f, 2}, {-10, 1.6f, 2}, {0, 1}},
        // From the row's end, the whole row through its open doors, the far room too.
        ViewCase{"from_the_end", {-1, 1.6f, 2}, {30, 1.6f, 2}, {0, 1, 2, 3, 4}},
        // Looking up at the ceiling from room 2: the floors below the view are not drawn.
        ViewCase{"at_the_ceiling", {10, 1.6f, 2}, {10, 30, 2.01f}, {}}),
    [](const auto& c) { return c.param.name; });

TEST(StillChunks, KeepsEveryTriangleOnceAndInOrderWithinAPiece) {
    std::vector<Vertex> v = row_of_rooms(3);
    floor_triangle(v, 0.6f, 0.9f, 0.6f, 0.9f, 10); // room 0's again, after the others
    floor_triangle(v, 9.6f, 9.9f, 0.6f, 0.9f, 12);
    std::vector<Vertex> before(v.begin(), v.end());
    v.insert(v.begin(), before.begin(), before.begin() + 3); // a range not at the start
    const std::vector<Chunk> chunks = StillChunks::split(v, 3, static_cast<GLsizei>(before.size()));
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks.front().first, 3);
    std::vector<int> marks;
    for (const Chunk& c : chunks)
        for (GLint i = c.first; i < c.first + c.count; i += 3)
            marks.push_back(static_cast<int>(v[static_cast<std::size_t>(i)].material));
    EXPECT_EQ(marks, (std::vector<int>{0, 10, 1, 2, 12}));
    EXPECT_EQ(v[0].material, 0.0f) << "before the range, untouched";
}

TEST(StillChunks, DrawsATriangleReachingOutOfItsPieceWhereverItShows) {
    std::vector<Vertex> v;
    // A long wall's floor strip from x = -20 to 2: its middle lies behind the eye, one end
    // ahead of it.
    floor_triangle(v, -20, 2, 0.5f, 1.0f, 7);
    floor_triangle(v, -20, -16, 0.5f, 1.0f, 8);
    const std::vector<Chunk> chunks = StillChunks::split(v, 0, static_cast<GLsizei>(v.size()));
    EXPECT_EQ(drawn(v, chunks, looking({-1, 1.6f, 0.75f}, {30, 1.6f, 0.75f})), std::set<int>{7});
}

TEST(StillChunks, JoinsNeighbouringPiecesInOneSpan) {
    std::vector<Vertex> v = row_of_rooms(5);
    const std::vector<Chunk> chunks = StillChunks::split(v, 0, static_cast<GLsizei>(v.size()));
    std::vector<DrawSpan> spans;
    StillChunks::visible(chunks, Frustum(looking({-1, 1.6f, 2}, {30, 1.6f, 2})), spans);
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_EQ(spans[0].first, 0);
    EXPECT_EQ(spans[0].count, static_cast<GLsizei>(v.size()));
}

} // namespace
