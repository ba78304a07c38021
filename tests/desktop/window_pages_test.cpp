// The window's own pages over the game's panels: reached by the ring and the pointer like the
// panel's controls, and modal once open (the keys, the pad and the mouse are the page's; Esc
// or the pad's B closes it; nothing reaches the panel behind).
#include "DesktopFixture.h"
#include "SdlEvents.h"
#include "app/desktop/input/InputMapper.h"
#include "app/desktop/input/PadMapper.h"
#include "app/desktop/input/PageInput.h"
#include "app/desktop/input/PlayControls.h"
#include "app/session/Session.h"
#include "engine/ui/Ui.h"
#include "game/GameClasses.h"
#include "game/profile/ProfileKeys.h"

#include <gmock/gmock.h>

namespace desktop_testing {
namespace {

using desktop::PageRoute;

SDL_Event key(Uint32 type, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    return e;
}

SDL_Event pad(Uint32 type, Uint8 button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.button = button;
    return e;
}

SDL_Event window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

struct Route {
    const char* what;
    SDL_Event event;
    PageRoute route;
};

class OnAPage : public ::testing::TestWithParam<Route> {};

TEST_P(OnAPage, EventsGoToThePageOrCloseIt) {
    EXPECT_EQ(desktop::route_on_page(GetParam().event), GetParam().route);
}

INSTANTIATE_TEST_SUITE_P(
    Events, OnAPage,
    ::testing::Values(
        Route{"tab", key(SDL_KEYDOWN, SDLK_TAB), PageRoute::page},
        Route{"enter", key(SDL_KEYDOWN, SDLK_RETURN), PageRoute::page},
        Route{"space", key(SDL_KEYDOWN, SDLK_SPACE), PageRoute::page},
        Route{"esc", key(SDL_KEYDOWN, SDLK_ESCAPE), PageRoute::close},
        Route{"pad_a", pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A), PageRoute::page},
        Route{"pad_b", pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B), PageRoute::close},
        Route{"click", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 640, 360), PageRoute::page},
        // what lets go still reaches the game, or a held key would stay held
        Route{"key_up", key(SDL_KEYUP, SDLK_w), PageRoute::game},
        Route{"focus", window(SDL_WINDOWEVENT_FOCUS_LOST), PageRoute::game}),
    [](const auto& p) { return std::string(p.param.what); });

struct WindowPagesTest : DesktopFixture {
    desktop::PlayControls controls;
    desktop::InputMapper input;
    desktop::CanvasLayout canvas = desktop::CanvasLayout::fit({1280, 720});
    std::vector<std::string> opened;
    bool page_open = false;

    void SetUp() override {
        DesktopFixture::SetUp();
        use_game_scenes();
        controls.own = [this](const engine::Button& b) {
            opened.push_back(b.object().name());
            page_open = true;
        };
    }
    // As the window takes them: a page open, only what it lets through reaches the game.
    void keys(std::initializer_list<SDL_Keycode> syms) {
        for (SDL_Keycode k : syms) {
            const SDL_Event e = key(SDL_KEYDOWN, k);
            if (page_open) {
                const PageRoute r = desktop::route_on_page(e);
                if (r == PageRoute::close) page_open = false;
                if (r != PageRoute::game) continue;
            }
            input.handle(e);
        }
        controls.apply(*engine_, input.take(), canvas);
    }
};

// The fault: on the pause panel's Settings page, Tab, Tab, Enter pressed Menu behind it.
TEST_F(WindowPagesTest, ThePausePanelsSettingsPageIsReachedByKeysAndKeepsThemToItself) {
    engine_->profile().set_int(game::keys::SelectMode, 1);
    engine_->profile().set_int(game::keys::SelectLevel, 1);
    engine_->load_scene_now("game_play");
    frames(2);
    at("/PausePanel").set_active(true);
    const engine::Button* settings = at("/PausePanel/WindowSettings").get<engine::Button>();
    const auto ring = desktop::MenuFocus::reachable(engine_->scene());
    ASSERT_NE(std::find(ring.begin(), ring.end(), settings), ring.end());
    // From Resume, right to the window's column and down to Settings.
    keys({SDLK_RIGHT, SDLK_DOWN, SDLK_RETURN});
    EXPECT_THAT(opened, ::testing::ElementsAre("WindowSettings"));
    ASSERT_TRUE(page_open);
    keys({SDLK_TAB, SDLK_TAB, SDLK_RETURN, SDLK_SPACE});
    EXPECT_EQ(engine_->scene().name(), "game_play");
    EXPECT_TRUE(at("/PausePanel").active()) << "nothing behind the page was pressed";
    keys({SDLK_ESCAPE}); // closes the page, and only the page
    EXPECT_FALSE(page_open);
    EXPECT_TRUE(at("/PausePanel").active());
}

// The window's settings from the main menu too: its settings panel has the control.
TEST_F(WindowPagesTest, TheMainMenusSettingsPanelOpensTheWindowsSettings) {
    engine_->load_scene_now("main_menu");
    frames(6 * 60 + 10);
    keys({SDLK_ESCAPE});            // the calendar that opens with the menu
    keys({SDLK_DOWN, SDLK_RETURN}); // Settings, under Play
    ASSERT_TRUE(at("/Canvas/Settings").active());
    keys({SDLK_DOWN, SDLK_RETURN}); // under the sound switch
    EXPECT_THAT(opened, ::testing::ElementsAre("WindowSettings"));
}

} // namespace
} // namespace desktop_testing
