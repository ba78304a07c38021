// The window's caches of a scene's objects and a new scene allocated where a freed one was:
// the renderer must learn of the change from the engine, not from the scene's address.
#include "AddressReuse.h"
#include "DesktopFixture.h"
#include "app/desktop/render/SceneRenderer.h"
#include "app/desktop/window/Window.h"
#include "engine/scene/Camera.h"

namespace desktop_testing {
namespace {

// A camera looking at a box.
const char* kLevel = R"({"objects": [
  {"name": "Box", "position": [0, 0, 4], "components": [{"class": "Shape", "size": [1, 1, 1]}]},
  {"name": "Eye", "components": [{"class": "Camera"}]}]})";
const char* kMenu = R"({"objects": [{"name": "Canvas"}]})";

struct Between {
    const char* name;
    const char* scene; // what comes between the level and the new scene
    bool drawn;        // whether the window drew it (not while minimised)
    friend void PrintTo(const Between& b, std::ostream* os) { *os << b.name; }
};

struct RendererSceneChange : DesktopFixture, ::testing::WithParamInterface<Between> {};

TEST_P(RendererSceneChange, ANewSceneWhereAFreedOneWasIsDrawnAfresh) {
    if (!desktop::Window::display_named()) GTEST_SKIP() << "no display (CTest runs it under Xvfb)";
    desktop::Window window(small_hidden_window());
    desktop::SceneRenderer renderer;
    const glm::ivec2 size = window.drawable_size();

    engine::Scene& level = load(kLevel);
    renderer.draw(*engine_, size);
    ASSERT_GT(renderer.stats().triangles, 0) << "the box";
    address_reuse::keep_when_freed(&level);
    load(GetParam().scene);
    ASSERT_EQ(address_reuse::kept(), &level);
    if (GetParam().drawn) renderer.draw(*engine_, size);

    address_reuse::reuse_for_next(sizeof(engine::Scene));
    auto next = std::make_unique<engine::Scene>(*engine_, "next");
    ASSERT_EQ(next.get(), &level) << "the new scene where the level was";
    next->add_component(next->create_object("Eye", nullptr), std::make_unique<engine::Camera>());
    engine_->adopt_scene(std::move(next));
    renderer.draw(*engine_, size);
    EXPECT_EQ(renderer.stats().triangles, 0) << "a camera and nothing to see: the box has gone";
}

INSTANTIATE_TEST_SUITE_P(Window, RendererSceneChange,
                         ::testing::Values(Between{"ThroughAMenuWithoutACamera", kMenu, true},
                                           Between{"ThroughALevelWhileMinimised", kLevel, false}),
                         [](const auto& c) { return std::string(c.param.name); });

} // namespace
} // namespace desktop_testing
