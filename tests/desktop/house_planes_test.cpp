// The house as the renderer meets it: no two still boxes show a face in the same plane,
// facing the same way, over a shared patch. Such a pair z-fights: the depth buffer cannot
// choose between them, and the patch flickers between their colours. And the side of the
// stairs shows no seams or notches.
#include "DesktopFixture.h"
#include "app/desktop/render/CameraView.h"
#include "app/session/Session.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Shape.h"
#include "game/level/LevelCatalogue.h"
#include "tests/app/SceneTree.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// One face of a box: its outward normal, its plane's offset and its four corners.
struct Face {
    glm::vec3 normal;
    float offset;
    glm::vec3 corners[4];
};

struct Box {
    std::string path;
    glm::vec4 colour;
    bool floor; // a slab the renderer draws ahead of the walls that meet it
    std::vector<Face> faces;
};

std::vector<Face> faces_of(const glm::mat4& m) {
    std::vector<Face> out;
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-0.5f, 0.5f}) {
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            Face f;
            glm::vec3 local(0);
            local[axis] = side;
            const glm::vec3 centre = m * glm::vec4(local, 1);
            const glm::vec3 inside = m * glm::vec4(0, 0, 0, 1);
            f.normal = glm::normalize(centre - inside);
            f.offset = glm::dot(f.normal, centre);
            const float us[4] = {-0.5f, 0.5f, 0.5f, -0.5f}, vs[4] = {-0.5f, -0.5f, 0.5f, 0.5f};
            for (int i = 0; i < 4; ++i) {
                glm::vec3 c = local;
                c[u] = us[i];
                c[v] = vs[i];
                f.corners[i] = m * glm::vec4(c, 1);
            }
            out.push_back(f);
        }
    return out;
}

std::vector<Box> still_boxes(const engine::SceneObject& root) {
    std::vector<Box> out;
    for (const engine::SceneObject* o : testing_tree::subtree(root)) {
        // Doors swing: their leaves are not part of the still house.
        if (o->path().find("/Doors/") != std::string::npos) continue;
        const auto* s = o->get<engine::Shape>();
        if (!s || s->mesh != "box" || s->colour.a < 1) continue;
        const glm::mat4 m =
            glm::scale(glm::translate(desktop::world_matrix(*o), s->center), s->size);
        const bool floor = o->parent() && o->parent()->name() == "Floors";
        out.push_back({o->path(), s->colour, floor, faces_of(m)});
    }
    return out;
}

// Two convex quads in one plane overlap by more than a sliver: no edge of either
// separates them (with a millimetre to spare, so faces that only touch at an edge pass).
bool overlap(const Face& a, const Face& b) {
    for (const Face* f : {&a, &b})
        for (int i = 0; i < 4; ++i) {
            const glm::vec3 edge = f->corners[(i + 1) % 4] - f->corners[i];
            const glm::vec3 out = glm::normalize(glm::cross(edge, f->normal));
            const auto span = [&](const Face& g) {
                float lo = 1e9f, hi = -1e9f;
                for (const glm::vec3& c : g.corners) {
                    lo = std::min(lo, glm::dot(out, c));
                    hi = std::max(hi, glm::dot(out, c));
                }
                return std::pair{lo, hi};
            };
            const auto [alo, ahi] = span(a);
            const auto [blo, bhi] = span(b);
            if (std::min(ahi, bhi) - std::max(alo, blo) <= 1e-3f) return false;
        }
    return true;
}

bool same_plane(const Face& a, const Face& b, float facing) {
    return glm::dot(a.normal, b.normal) * facing > 1 - 1e-5f &&
           std::abs(a.offset - facing * b.offset) < 1e-4f;
}

// The pairs of boxes that fight, the first `among` of them against all (all against all
// when `among` is every box).
std::vector<std::string> fights(const std::vector<Box>& boxes, std::size_t among) {
    // A face flat against another box's opposite face is hidden: a seat on a floor.
    const auto hidden = [&](const Face& f) {
        for (const Box& c : boxes)
            for (const Face& g : c.faces)
                if (same_plane(f, g, -1) && overlap(f, g)) return true;
        return false;
    };
    std::vector<std::string> out;
    for (std::size_t i = 0; i < among; ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const Box &a = boxes[i], &b = boxes[j];
            // One colour on both: the fight cannot be seen. A floor wins over the wall tops
            // in its plane by its polygon offset.
            if (a.colour == b.colour || a.floor != b.floor) continue;
            for (const Face& fa : a.faces)
                for (const Face& fb : b.faces)
                    if (same_plane(fa, fb, 1) && overlap(fa, fb) && !hidden(fa))
                        out.push_back(a.path + " and " + b.path);
        }
    return out;
}

std::string lines(const std::vector<std::string>& all) {
    std::string out;
    for (const std::string& f : all)
        out += f + "\n";
    return out;
}

struct HousePlanes : ::testing::Test {
    std::unique_ptr<engine::Engine> engine;
    void SetUp() override {
        engine = desktop_testing::game_engine();
        engine->load_scene_now("game_play");
    }
    std::vector<Box> boxes(const std::string& path) {
        const engine::SceneObject* root = engine->scene().at_path(path);
        EXPECT_NE(root, nullptr) << path;
        return root ? still_boxes(*root) : std::vector<Box>{};
    }
};

TEST_F(HousePlanes, NoTwoStillFacesShareAPlaneFacingTheSameWay) {
    const std::vector<Box> house = boxes("/House");
    ASSERT_GT(house.size(), 100u);
    const std::vector<std::string> found = fights(house, house.size());
    EXPECT_TRUE(found.empty()) << found.size() << " pairs:\n" << lines(found);
}

// Each level's things against the house they stand in (the things of one level against each
// other are shown in turn, a screen and its broken one).
TEST_F(HousePlanes, NoLevelsThingSharesAPlaneWithTheHouse) {
    const std::vector<Box> house = boxes("/House");
    std::vector<std::string> levels;
    for (const n_level_handeling::LevelRow& row : n_level_handeling::level_catalogue())
        levels.push_back(row.content);
    levels.push_back("/LevelObjects");
    for (const std::string& level : levels) {
        std::vector<Box> all = boxes(level);
        const std::size_t things = all.size();
        all.insert(all.end(), house.begin(), house.end());
        std::vector<std::string> found = fights(all, things);
        std::erase_if(found, [&](const std::string& pair) {
            return pair.find(" and /House/") == std::string::npos; // two of the level's own
        });
        EXPECT_TRUE(found.empty()) << level << ": " << found.size() << " pairs:\n" << lines(found);
    }
}

// The side of the stairs, as the hall sees it: every step's ends reach into the balustrade
// and the wall (a tread ending in their plane sparkles along the seam), and the balustrade
// reaches below the inner corner of every step, so no notch of the wall beyond shows between
// its edge and the steps, which from afar shimmers as a moire.
TEST_F(HousePlanes, TheStepsEndInsideTheBalustradeAndTheWallWhichHideTheirSawtooth) {
    const engine::SceneObject* house = engine->scene().at_path("/House");
    const engine::SceneObject* rail = engine->scene().at_path("/House/Stairs/Balustrade");
    ASSERT_TRUE(house && rail);
    std::vector<desktop::WorldBounds> solids;
    for (const engine::SceneObject* o : testing_tree::subtree(*house))
        if (const auto* s = o->get<engine::Shape>(); s && o->parent()->name() != "Stairs")
            solids.push_back(desktop::world_bounds(*o, s->center, s->size));
    const auto buried = [&](glm::vec3 p) {
        for (const desktop::WorldBounds& b : solids)
            if (glm::all(glm::greaterThan(p, b.lo + 0.005f)) &&
                glm::all(glm::lessThan(p, b.hi - 0.005f)))
                return true;
        return false;
    };
    const auto* board = rail->get<engine::Shape>();
    // Within the board's side as the hall sees it; `in`: within its thickness too.
    const auto on_board = [&](glm::vec3 p, bool in) {
        const glm::vec3 local = glm::inverse(rail->rotation()) * (p - rail->position());
        return (!in || std::abs(local.x) < board->size.x / 2 - 0.005f) &&
               std::abs(local.y) < board->size.y / 2 - 0.01f &&
               std::abs(local.z) < board->size.z / 2;
    };
    int steps = 0;
    for (const engine::SceneObject* step : rail->parent()->children()) {
        if (step == rail) continue;
        ++steps;
        const auto* s = step->get<engine::Shape>();
        const desktop::WorldBounds b = desktop::world_bounds(*step, s->center, s->size);
        // Just in from the back of its tread, where the board stands over every step.
        const float y = b.hi.y - 0.02f, z = b.hi.z - 0.02f;
        EXPECT_TRUE(on_board({b.lo.x, y, z}, true)) << step->name() << "'s west end";
        EXPECT_TRUE(buried({b.hi.x, y, z})) << step->name() << "'s east end";
        // The inner corner: where its tread meets the next riser.
        if (step->name() != "Step16") {
            EXPECT_TRUE(on_board({b.lo.x, b.hi.y, b.hi.z}, false))
                << step->name() << "'s inner corner";
        }
    }
    EXPECT_EQ(steps, 16);
}

} // namespace
