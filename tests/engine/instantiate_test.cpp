// Objects copied at run time from a template, and the grid and scroll view that lay them out.
#include "Probe.h"

#include "engine/ui/GridLayout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Ui.h"

using namespace testing_support;
using ::testing::ElementsAre;

namespace {

// A cell template: a probe that points into the cell (its peer, its badge) and out of it
// (the outside probe), and a button whose call goes to the cell's own probe.
const char* kCells = R"({ "objects": [
    { "name": "outside", "components": [ { "class": "Probe", "label": "outside" } ] },
    { "name": "Template", "active": false, "tag": "cell",
      "components": [ { "class": "Probe", "label": "cell", "delay": 2.5,
                        "switch_on": "/Template/Badge", "peer": "/Template/Badge" } ],
      "children": [
        { "name": "Badge", "active": false,
          "components": [ { "class": "Probe", "label": "badge", "peer": "/outside" },
                          { "class": "Text", "text": "7", "rect": [10, 20, 30, 40] } ] },
        { "name": "Press", "components": [ { "class": "Button", "rect": [0, 0, 50, 50],
            "onClick": [ { "target": "/Template", "call": "Probe.ping" } ] } ] }
      ] },
    { "name": "Grid", "components": [ { "class": "GridLayout", "rect": [100, 50, 500, 400],
        "cell_width": 100, "cell_height": 80, "spacing": 20 } ] },
    { "name": "last" }
]})";

struct Instantiate : EngineFixture {
    engine::SceneObject& at(const std::string& path) { return *engine_->scene().at_path(path); }
    engine::SceneObject& copy(const std::string& name) {
        engine::Scene& s = engine_->scene();
        engine::SceneObject& c = s.instantiate(at("/Template"), &at("/Grid"), name);
        c.set_active(true);
        return c;
    }
};

// A scene's components of a class, asked before and after copies, a component added and
// objects switched: in scene order, active ones first, every time.
TEST_F(Instantiate, ComponentsOfAClassFollowCopiesAddsAndSwitches) {
    load(kCells);
    engine::Scene& s = engine_->scene();
    const engine::ClassInfo& probe = *engine::classes().find("Probe");
    const auto labels = [&] {
        std::vector<std::string> out;
        for (engine::Component* c : s.components_of(probe))
            out.push_back(static_cast<Probe*>(c)->label);
        return out;
    };
    EXPECT_THAT(labels(), ElementsAre("outside", "cell", "badge"));
    copy("Day 1").child("Badge")->set_active(true);
    EXPECT_THAT(labels(), ElementsAre("outside", "cell", "badge", "cell", "badge"));
    at("/outside").set_active(false);
    EXPECT_THAT(labels(), ElementsAre("cell", "badge", "outside", "cell", "badge"));
    auto extra = std::make_unique<Probe>();
    extra->label = "extra";
    s.add_component(at("/last"), std::move(extra));
    EXPECT_THAT(labels(), ElementsAre("cell", "badge", "extra", "outside", "cell", "badge"));
}

TEST_F(Instantiate, ACopyHasTheFieldsAndPointsIntoItselfAndOutAsBefore) {
    load(kCells);
    engine::SceneObject& cell = copy("Day 1");
    EXPECT_EQ(cell.path(), "/Grid/Day 1");
    EXPECT_EQ(cell.tag(), "cell");
    Probe& p = *cell.get<Probe>();
    EXPECT_EQ(p.label, "cell");
    EXPECT_EQ(p.delay, 2.5f);
    engine::SceneObject& badge = *cell.child("Badge");
    EXPECT_EQ(p.switch_on, &badge);
    EXPECT_EQ(p.peer, badge.get<Probe>());
    EXPECT_EQ(badge.get<Probe>()->peer, at("/outside").get<Probe>());
    EXPECT_FALSE(badge.active()); // as in the template
    EXPECT_EQ(badge.get<engine::Text>()->text, "7");

    cell.child("Press")->get<engine::Button>()->press();
    EXPECT_THAT(journal_of("cell"),
                ElementsAre("awake@0", "ping@0")); // the copy's, not the template's
    frames(1); // starts, and its update switches its own badge on
    EXPECT_TRUE(badge.active());
    EXPECT_FALSE(at("/Template/Badge").active());
}

TEST_F(Instantiate, CopiesComeAfterTheParentsOtherDescendantsInSceneOrder) {
    load(kCells);
    copy("Day 1");
    copy("Day 2");
    std::vector<std::string> order;
    for (const engine::SceneObject* o : engine_->scene().objects())
        order.push_back(o->path());
    const auto grid = std::find(order.begin(), order.end(), "/Grid");
    ASSERT_NE(grid, order.end());
    EXPECT_THAT(std::vector<std::string>(grid, order.end()),
                ElementsAre("/Grid", "/Grid/Day 1", "/Grid/Day 1/Badge", "/Grid/Day 1/Press",
                            "/Grid/Day 2", "/Grid/Day 2/Badge", "/Grid/Day 2/Press", "/last"));
}

TEST_F(Instantiate, AnObjectThatHidesItselfOnWakingKeepsItsChildrenHidden) {
    load(R"({ "objects": [ { "name": "window",
        "components": [ { "class": "Probe", "label": "window", "hide_on_awake": true } ],
        "children": [ { "name": "inner", "components": [ { "class": "Probe", "label": "inner" } ] } ] } ] })");
    EXPECT_FALSE(at("/window").active());
    EXPECT_FALSE(at("/window/inner").active());
    EXPECT_TRUE(journal_of("inner").empty());
    at("/window").set_active(true);
    EXPECT_TRUE(at("/window/inner").active());
    EXPECT_THAT(journal_of("inner"), ElementsAre("awake@0"));
}

struct Cell {
    int index;
    glm::vec2 badge_at; // where the badge's text stands, from its template's [10, 20]
};

TEST_F(Instantiate, AGridPlacesCellsInRowsAndAScrollViewMovesThem) {
    load(kCells);
    for (int i = 1; i <= 5; ++i)
        copy("Day " + std::to_string(i));
    auto& grid = *at("/Grid").get<engine::GridLayout>();
    grid.layout();
    grid.layout(); // placing again moves nothing
    // 500 wide with 100 + 20 per cell: four columns.
    const Cell cells[] = {
        {1, {110, 70}},
        {2, {230, 70}},
        {4, {470, 70}},
        {5, {110, 170}},
    };
    const auto badge = [&](int i) {
        const glm::vec4 r =
            at("/Grid/Day " + std::to_string(i) + "/Badge").get<engine::Text>()->rect;
        return glm::vec2(r.x, r.y);
    };
    for (const Cell& c : cells)
        EXPECT_EQ(badge(c.index), c.badge_at) << "Day " << c.index;
    EXPECT_EQ(grid.content_height(), 180.0f);

    // A view 100 high over content 180 high: all the way down moves the rows up by 80.
    engine::SceneObject& view = engine_->scene().create_object("View", nullptr);
    auto& scroll = static_cast<engine::ScrollView&>(
        engine_->scene().add_component(view, engine::classes().find("ScrollView")->create()));
    scroll.rect = {100, 50, 500, 100};
    scroll.content = &at("/Grid");
    scroll.set_vertical_position(1);
    EXPECT_EQ(badge(5), glm::vec2(110, 90));
    scroll.set_vertical_position(7); // clamped
    EXPECT_EQ(scroll.vertical_position(), 1.0f);
    scroll.set_vertical_position(0);
    EXPECT_EQ(badge(5), glm::vec2(110, 170));
}

} // namespace
