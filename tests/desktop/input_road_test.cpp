// A new player's road from the main menu into a level and back, by one kind of input alone:
// the keyboard, a pad, or the mouse. The events are SDL's, taken by the window's own input
// mappers into its controls, as the window takes a player's.
#include "DesktopFixture.h"
#include "SdlEvents.h"
#include "app/desktop/input/InputMapper.h"
#include "app/desktop/input/PadMapper.h"
#include "app/desktop/input/PlayControls.h"
#include "app/session/Session.h"
#include "engine/ui/Ui.h"
#include "game/GameClasses.h"

#include <functional>

namespace desktop_testing {
namespace {

enum class Kind { keyboard, pad, mouse };

struct InputRoad : DesktopFixture, ::testing::WithParamInterface<Kind> {
    desktop::InputMapper input;
    desktop::PadMapper pad;
    desktop::PlayControls controls;
    const desktop::CanvasLayout canvas = desktop::CanvasLayout::fit({1280, 720});

    void SetUp() override {
        DesktopFixture::SetUp();
        use_game_scenes();
        input.set_window_size({1280, 720});
    }
    // One frame of the window: its events, then the game.
    void frame(const std::vector<SDL_Event>& events = {}) {
        for (const SDL_Event& e : events) {
            pad.handle(e);
            input.handle(e);
        }
        desktop::FrameInput in = input.take();
        const desktop::PadPresses p = pad.take();
        if (p.action) in.presses.push_back({desktop::ControlPress::Kind::Action});
        if (p.pause) in.presses.push_back({desktop::ControlPress::Kind::Pause});
        in.menu.insert(in.menu.end(), p.menu.begin(), p.menu.end());
        controls.apply(*engine_, in, canvas);
        engine_->run_frame(engine::kTicksPerSecond / 60);
    }
    void until(const std::function<bool()>& done, const char* what) {
        for (int i = 0; i < 60 * 30 && !done(); ++i)
            frame();
        ASSERT_TRUE(done()) << what;
    }
    static SDL_Event key(SDL_Keycode k) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        return e;
    }
    static SDL_Event pad_button(Uint8 b) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.button = b;
        return e;
    }
    // The player's way to each step, by the input of the test.
    void back() {
        frame({GetParam() == Kind::pad ? pad_button(SDL_CONTROLLER_BUTTON_B) : key(SDLK_ESCAPE)});
    }
    void pause() {
        frame(
            {GetParam() == Kind::pad ? pad_button(SDL_CONTROLLER_BUTTON_START) : key(SDLK_ESCAPE)});
    }
    // Presses the control at `path`: the mouse clicks it, the keys and the pad move the ring
    // there (`way`: the arrows from the panel's default) and confirm.
    void press(const std::string& path, std::vector<SDL_Keycode> way = {}) {
        if (GetParam() == Kind::mouse) {
            const glm::vec4 r = at(path).get<engine::Button>()->rect;
            const int x = static_cast<int>(r.x + r.z / 2), y = static_cast<int>(r.y + r.w / 2);
            frame({button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y)});
            return;
        }
        for (SDL_Keycode k : way) {
            if (GetParam() == Kind::keyboard) {
                frame({key(k)});
                continue;
            }
            const Uint8 d = k == SDLK_DOWN   ? SDL_CONTROLLER_BUTTON_DPAD_DOWN
                            : k == SDLK_UP   ? SDL_CONTROLLER_BUTTON_DPAD_UP
                            : k == SDLK_LEFT ? SDL_CONTROLLER_BUTTON_DPAD_LEFT
                                             : SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
            frame({pad_button(d)});
        }
        const engine::Button* ringed = controls.menu().focused(engine_->scene());
        ASSERT_TRUE(ringed && ringed->object().path() == path)
            << "ringed " << (ringed ? ringed->object().path() : "nothing") << ", not " << path;
        frame({GetParam() == Kind::pad ? pad_button(SDL_CONTROLLER_BUTTON_A) : key(SDLK_RETURN)});
    }
    bool scene(const char* name) { return engine_->scene().name() == name; }
    bool live(const char* path) {
        const engine::SceneObject* o = engine_->scene().at_path(path);
        return o && o->active();
    }
};

TEST_P(InputRoad, FromTheMenuIntoALevelAndBack) {
    engine_->load_scene("main_menu");
    until([&] { return engine_->has_scene() && live("/Canvas/DailyRewards/Claim"); },
          "the menu shows, the calendar over it");
    for (int i = 0; i < 30; ++i) // as a player takes it in
        frame();
    if (GetParam() == Kind::mouse)
        press("/Canvas/DailyRewards/CloseWindow");
    else
        back(); // the calendar that opens with the menu
    press("/Canvas/MainMenu/Play");
    press("/Canvas/ModeSelection/Mode1");
    ASSERT_TRUE(live("/Canvas/LevelSelection/Mode1"));
    press("/Canvas/LevelSelection/Mode1/Level1");
    until([&] { return scene("game_play"); }, "the level loads");
    until([&] { return live("/InstructionPanel/OK"); }, "the task typed, OK shows");
    press("/InstructionPanel/OK");
    until([&] { return engine_->scene().find_any("Skip")->active(); }, "the intro");
    press(engine_->scene().find_any("Skip")->path());
    until([&] { return desktop::PlayControls::playing(*engine_); }, "play");
    if (GetParam() == Kind::mouse)
        press("/HUD/Pause");
    else
        pause();
    ASSERT_TRUE(live("/PausePanel"));
    press("/PausePanel/Menu", {SDLK_DOWN, SDLK_DOWN});
    until([&] { return scene("main_menu"); }, "back on the menu");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, InputRoad, ::testing::Values(Kind::keyboard, Kind::pad, Kind::mouse), [](const auto& p) {
        return p.param == Kind::keyboard ? "keyboard" : p.param == Kind::pad ? "pad" : "mouse";
    });

} // namespace
} // namespace desktop_testing
