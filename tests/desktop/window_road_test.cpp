// A new player's road from the main menu into a level and back, by one kind of input alone,
// through the window's own loop: the events go into SDL's queue (a pad's from SDL's virtual
// game controller) and the window takes them as a player's. The calendar that opens with the
// menu is answered on the very frame it shows; on the pause panel the window's Settings page
// opens and keeps to itself what would have pressed the panel behind it.
#include "DesktopFixture.h"
#include "SdlEvents.h"
#include "app/desktop/input/PlayControls.h"
#include "app/desktop/pages/CanvasLayout.h"
#include "app/desktop/window/DesktopApp.h"
#include "app/desktop/window/Window.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/ui/Ui.h"

#include <SDL.h>
#include <functional>
#include <glm/geometric.hpp>
#include <imgui.h>
#include <imgui_internal.h>

namespace desktop_testing {
namespace {

enum class Kind { keyboard, pad, mouse };

// One step of the road: once `ready` holds (within `frames`), `act` pushes the player's input.
struct Step {
    std::string what;
    // Asked once a frame until it holds, so it must cope with a scene or an object that is not
    // there yet.
    std::function<bool()> ready;
    std::function<void()> act;
    // Counted from the frame the step before was done. With a limit of 10 and that step done at
    // frame 100, frame 110 is still in time and 111 fails.
    int frames = 60 * 30;
};

// Walks a list of steps, called once a frame by the window's loop. lay() writes the steps;
// operator() first lets go of what is due, then tries the current step and acts when it is ready.
// The actions do not wait for their effect: they push or queue input, and the next step's ready()
// sees what came of it. Keys and pad buttons go through queues so that several asked for in one
// action are spread over frames.
class Road {
public:
    // The steps' lambdas hold this, so a Road must stay where it was built; the test hands the
    // loop a reference.
    Road(Kind kind, engine::Engine& engine) : kind_(kind), engine_(engine) { lay(); }
    ~Road() {
        // The open handle is closed before its device is taken away.
        if (joystick_) SDL_JoystickClose(joystick_);
        if (virtual_ >= 0) SDL_JoystickDetachVirtual(virtual_);
    }

    // Before each frame's events: false once the road is walked, or a step never came.
    bool operator()(SDL_Window* window) {
        // Kept before anything else runs, since events and clicks need the window and it does not
        // exist when the Road is built.
        window_ = window;
        // Attached on the loop's first call, when the window is already up.
        if (kind_ == Kind::pad && virtual_ < 0) attach_pad();
        ++frame_;
        // Letting go comes before the step's action, so that a new press never lands ahead of a
        // release due on the same frame.
        release();
        if (joystick_) pad_frame();
        key_frame();
        if (next_ == steps_.size()) return false;
        Step& step = steps_[next_];
        if (!step.ready()) {
            if (frame_ - since_ > step.frames) {
                failure = "no " + step.what + " within " + std::to_string(step.frames) + " frames";
                return false;
            }
            return true;
        }
        // Noted before acting, so that a failure set by the action is reported with its own step
        // as the last one walked.
        walked.push_back(step.what);
        if (step.act) step.act();
        if (!failure.empty()) return false;
        // One step a frame at most: the next is not asked about until the loop has taken this
        // one's input.
        ++next_;
        since_ = frame_;
        return true;
    }

    std::vector<std::string> walked;
    std::string failure;

private:
    bool live(const std::string& path) const {
        const engine::SceneObject* o =
            engine_.has_scene() ? engine_.scene().at_path(path) : nullptr;
        // An object not found counts as not live, so steps can wait through a scene change.
        return o && o->active();
    }
    bool scene(const char* name) const {
        return engine_.has_scene() && engine_.scene().name() == name;
    }
    void lay() {
        steps_.push_back({"calendar over the menu",
                          [this] { return scene("main_menu") && live(kClaim); },
                          [this] {
                              // Its first frame: Esc closes it, A or a click claims the day.
                              if (kind_ == Kind::keyboard)
                                  back();
                              else
                                  confirm(kClaim);
                          }});
        // Esc has closed the calendar unclaimed, so the keyboard has no reward to answer. The
        // short limits catch a panel that does not follow promptly.
        if (kind_ != Kind::keyboard)
            steps_.push_back({"reward paid", [this] { return live(kReward); },
                              [this] { confirm(kReward + "/OK"); }, 10});
        if (kind_ != Kind::keyboard)
            steps_.push_back({"calendar after the reward", [this] { return !live(kReward); },
                              [this] {
                                  if (kind_ == Kind::pad)
                                      back();
                                  else
                                      confirm(kCalendar + "/CloseWindow");
                              },
                              10});
        steps_.push_back({"menu without the calendar",
                          [this] { return !live(kCalendar) && live("/Canvas/MainMenu/Play"); },
                          [this] { confirm("/Canvas/MainMenu/Play"); }, 10});
        steps_.push_back({"modes", [this] { return live("/Canvas/ModeSelection/Mode1"); },
                          [this] { confirm("/Canvas/ModeSelection/Mode1"); }});
        steps_.push_back({"levels", [this] { return live("/Canvas/LevelSelection/Mode1/Level1"); },
                          [this] { confirm("/Canvas/LevelSelection/Mode1/Level1"); }});
        steps_.push_back({"task typed",
                          [this] { return scene("game_play") && live("/InstructionPanel/OK"); },
                          [this] { confirm("/InstructionPanel/OK"); }});
        steps_.push_back({"intro",
                          [this] {
                              // Looked up by name alone; the action then asks the object found for
                              // its path, as clicks need one.
                              const engine::SceneObject* skip = engine_.scene().find_any("Skip");
                              return skip && skip->active();
                          },
                          [this] { confirm(engine_.scene().find_any("Skip")->path()); }});
        steps_.push_back({"play", [this] { return desktop::PlayControls::playing(engine_); },
                          [this] {
                              const engine::SceneObject* p = desktop::PlayControls::player(engine_);
                              // The starting place and heading are taken before the input goes
                              // out, for the next step to compare with.
                              from_ = p->position();
                              yaw_ = p->get<engine::CharacterMotor>()->yaw();
                              walk();
                          }});
        steps_.push_back({"walk or look in play",
                          [this] {
                              const engine::SceneObject* p = desktop::PlayControls::player(engine_);
                              // Forty frames outlast the 30 that the key or the stick is held, so
                              // by then it has been let go and the pausing press is not queued
                              // behind it.
                              if (!p || frame_ - since_ < 40) return false;
                              return kind_ == Kind::mouse
                                         ? p->get<engine::CharacterMotor>()->yaw() != yaw_
                                         : glm::distance(p->position(), from_) > 0.3f;
                          },
                          [this] {
                              // Looking round, the left button is the hand's: the right pauses.
                              if (kind_ == Kind::mouse)
                                  click({0, 0}, SDL_BUTTON_RIGHT);
                              else if (kind_ == Kind::pad)
                                  pad(SDL_CONTROLLER_BUTTON_START);
                              else
                                  key(SDLK_ESCAPE);
                          }});
        // The window's Settings page over the pause panel keeps what is pressed to itself.
        steps_.push_back({"pause panel", [this] { return live("/PausePanel"); },
                          [this] {
                              confirm("/PausePanel/WindowSettings", {SDLK_RIGHT, SDLK_DOWN});
                          }});
        steps_.push_back(
            {"settings page", [this] { return page_open(); },
             [this] {
                 // Pressed on alternate frames, the keyboard's four are all down and up again 7
                 // frames after this one, and the pad's two after 3.
                 switch (kind_) {
                 case Kind::keyboard: // what pressed Menu behind it, once
                     for (SDL_Keycode k : {SDLK_TAB, SDLK_TAB, SDLK_RETURN, SDLK_SPACE})
                         key(k);
                     break;
                 case Kind::pad:
                     pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
                     pad(SDL_CONTROLLER_BUTTON_A);
                     break;
                 case Kind::mouse: // where Menu lies under the page
                     click(to_window("/PausePanel/Menu"));
                     break;
                 }
             }});
        // Twenty frames leave time for the whole queue above to be played and for a leaked press
        // to change the scene or the panel.
        steps_.push_back({"a while on the page", [this] { return frame_ - since_ > 20; },
                          [this] {
                              // A failure set here stops the road as soon as the action returns,
                              // and the step is not passed.
                              if (!scene("game_play") || !live("/PausePanel") || !page_open())
                                  failure = "the page let a press through to the panel behind";
                              else if (kind_ == Kind::mouse)
                                  click(canvas().to_window(kPageDone));
                              else
                                  back();
                          }});
        steps_.push_back({"pause panel again",
                          [this] { return !page_open() && live("/PausePanel"); },
                          [this] {
                              confirm("/PausePanel/Menu", {SDLK_LEFT, SDLK_DOWN});
                          }});
        // No action: the scene showing again is the goal. The call after it finds no steps left
        // and ends the loop.
        steps_.push_back({"main menu again", [this] { return scene("main_menu"); }, nullptr});
    }

    // Has no mouse form and would send Esc for it, so the steps give the mouse a click of its own
    // instead.
    void back() { kind_ == Kind::pad ? pad(SDL_CONTROLLER_BUTTON_B) : key(SDLK_ESCAPE); }
    // The control at `path` pressed: clicked, or the ring moved `way` (the arrows, or the
    // pad's d-pad) from the panel's default to it and confirmed.
    void confirm(const std::string& path, std::initializer_list<SDL_Keycode> way = {}) {
        if (kind_ == Kind::mouse) {
            click(to_window(path));
            return;
        }
        // The moves and the confirming press join the same queue and so play in this order. The
        // mouse has returned by now and ignores the way.
        for (SDL_Keycode k : way) {
            if (kind_ == Kind::keyboard) {
                key(k);
                continue;
            }
            pad(k == SDLK_DOWN   ? SDL_CONTROLLER_BUTTON_DPAD_DOWN
                : k == SDLK_UP   ? SDL_CONTROLLER_BUTTON_DPAD_UP
                : k == SDLK_LEFT ? SDL_CONTROLLER_BUTTON_DPAD_LEFT
                                 : SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
        }
        kind_ == Kind::pad ? pad(SDL_CONTROLLER_BUTTON_A) : key(SDLK_RETURN);
    }
    // Measured anew on each call, so that clicks follow the size the window really has.
    desktop::CanvasLayout canvas() const {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        return desktop::CanvasLayout::fit(glm::vec2(w, h));
    }
    glm::vec2 to_window(const std::string& path) const {
        // The rect is left, top, width and height, so {100, 40, 200, 60} is clicked at (200, 70).
        // The scene must hold a button at the path.
        const glm::vec4 r = engine_.scene().at_path(path)->get<engine::Button>()->rect;
        return canvas().to_window({r.x + r.z / 2, r.y + r.w / 2});
    }
    // The window's Settings page as ImGui last drew it.
    static bool page_open() {
        const ImGuiWindow* w = ImGui::FindWindowByName("##settings");
        // ImGui keeps a window it has once drawn, so finding it is not enough: Active tells
        // whether it is still being shown. Before its first drawing there is none to find.
        return w && w->Active;
    }
    void walk() {
        switch (kind_) {
        case Kind::keyboard:
            key(SDLK_w, 30);
            break;
        case Kind::pad:
            // Up on a stick is negative. The axis keeps its value until it is set again, hence the
            // return to 0 queued for 30 frames later.
            SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, -32767);
            ups_.push_back({frame_ + 30, [this] {
                                SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, 0);
                            }});
            break;
        case Kind::mouse:
            // Ten moves of 20 pixels to the right, all in one frame. Only the relative motion is
            // filled in, as that is what turning the view uses.
            for (int i = 0; i < 10; ++i) {
                SDL_Event e{};
                e.type = SDL_MOUSEMOTION;
                e.motion.windowID = SDL_GetWindowID(window_);
                e.motion.xrel = 20;
                SDL_PushEvent(&e);
            }
            break;
        }
    }

    // One key at a time, down for `hold` frames: ImGui reads a key's state once a frame.
    // Pressed at once when no key is down: the calendar's first frame.
    void key(SDL_Keycode k, int hold = 1) {
        key_queue_.push_back({k, hold});
        // A key let go on this very frame holds the new one back until the next, or ImGui would
        // get the up and the down together. When this does press at once the queue was empty
        // before, so no earlier key is overtaken.
        if (key_down_ == SDLK_UNKNOWN && key_up_frame_ != frame_) next_key();
    }
    void key_frame() {
        if (key_down_ != SDLK_UNKNOWN) {
            if (key_up_at_ > frame_) return;
            push_key(SDL_KEYUP, key_down_);
            key_down_ = SDLK_UNKNOWN;
            key_up_frame_ = frame_;
            // Returning here leaves the release a frame of its own: a key pressed at frame 10 with
            // a hold of 1 goes up at 11, and the next goes down at 12.
            return;
        }
        if (!key_queue_.empty()) next_key();
    }
    // Needs a key in the queue; both callers see to that.
    void next_key() {
        key_down_ = key_queue_.front().first;
        key_up_at_ = frame_ + key_queue_.front().second;
        key_queue_.erase(key_queue_.begin());
        push_key(SDL_KEYDOWN, key_down_);
    }
    void push_key(Uint32 type, SDL_Keycode k) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = SDL_GetWindowID(window_);
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = k;
        // The event starts as zeros, so the window, the state and both codes of the key are filled
        // in as a real press would have them.
        e.key.keysym.scancode = SDL_GetScancodeFromKey(k);
        SDL_PushEvent(&e);
    }
    // SDL's own controller sends a button down when it next reads the pad, and up when it
    // reads it let go: one button a frame, each let go the frame after.
    void pad(SDL_GameControllerButton b) {
        pad_queue_.push_back(b);
        // The same rule as for keys: after a release this frame, the press waits for pad_frame()
        // on the next.
        if (down_ == SDL_CONTROLLER_BUTTON_INVALID && pad_up_frame_ != frame_) next_button();
    }
    void pad_frame() {
        if (down_ != SDL_CONTROLLER_BUTTON_INVALID) {
            SDL_JoystickSetVirtualButton(joystick_, down_, SDL_RELEASED);
            down_ = SDL_CONTROLLER_BUTTON_INVALID;
            pad_up_frame_ = frame_;
        } else if (!pad_queue_.empty()) {
            next_button();
        }
    }
    void next_button() {
        down_ = pad_queue_.front();
        pad_queue_.erase(pad_queue_.begin());
        SDL_JoystickSetVirtualButton(joystick_, down_, SDL_PRESSED);
    }
    void click(glm::vec2 at, Uint8 which = SDL_BUTTON_LEFT) {
        const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
        // The cursor itself is moved too, so that code asking SDL where the mouse is gets the same
        // point as code reading the event.
        SDL_WarpMouseInWindow(window_, x, y);
        SDL_Event down = button(SDL_MOUSEBUTTONDOWN, which, x, y);
        down.button.windowID = SDL_GetWindowID(window_);
        down.button.state = SDL_PRESSED;
        SDL_PushEvent(&down);
        SDL_Event up = button(SDL_MOUSEBUTTONUP, which, x, y);
        up.button.windowID = down.button.windowID;
        // The release waits a frame so that the button is seen held. The event is captured by
        // copy, as this call is over by then, and mutable because SDL takes it by a non-const
        // pointer.
        ups_.push_back({frame_ + 1, [up]() mutable { SDL_PushEvent(&up); }});
    }
    void attach_pad() {
        // With as many axes and buttons as SDL's controller has, the controller's own constants
        // serve as indices. There are no hats: the d-pad goes by buttons.
        virtual_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                             SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
        // The virtual buttons and axes are set through an opened handle, not through the device
        // index.
        if (virtual_ >= 0) joystick_ = SDL_JoystickOpen(virtual_);
        if (!joystick_) failure = std::string("no virtual pad: ") + SDL_GetError();
    }
    void release() {
        for (std::size_t i = 0; i < ups_.size();) {
            if (ups_[i].first > frame_) {
                ++i;
                continue;
            }
            // Taken out and erased before it is called, because the call may add to this list and
            // move its storage. The index stays put, since the next entry has slid into its place.
            auto up = std::move(ups_[i].second);
            ups_.erase(ups_.begin() + static_cast<std::ptrdiff_t>(i));
            up(); // may queue another
        }
    }

    static inline const std::string kCalendar = "/Canvas/DailyRewards";
    // Built from the line above, so the order of these definitions matters.
    static inline const std::string kClaim = kCalendar + "/Claim";
    static inline const std::string kReward = kCalendar + "/RewardPanel";
    // The page's Done, at its foot, centred (canvas units).
    static constexpr glm::vec2 kPageDone = {640, 636};

    Kind kind_;
    engine::Engine& engine_;
    SDL_Window* window_ = nullptr;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    // Frames are counted by calls of operator(), the first being 1; since_ is the frame on which
    // the last step was done.
    int frame_ = 0, since_ = 0;
    std::vector<std::pair<int, std::function<void()>>> ups_; // at a frame, what lets go
    std::vector<std::pair<SDL_Keycode, int>> key_queue_;     // with the frames each is held
    SDL_Keycode key_down_ = SDLK_UNKNOWN;
    // The -1 stands for never: no frame has that number, so the first press is not held back.
    int key_up_at_ = -1, key_up_frame_ = -1, pad_up_frame_ = -1;
    std::vector<SDL_GameControllerButton> pad_queue_;
    SDL_GameControllerButton down_ = SDL_CONTROLLER_BUTTON_INVALID;
    // Device indices start at 0, so -1 marks that no pad is attached.
    int virtual_ = -1;
    SDL_Joystick* joystick_ = nullptr;
    glm::vec3 from_{0};
    float yaw_ = 0;
};

// The fixture is already a test class, so the parameter comes in by the interface alone.
struct WindowRoad : DesktopFixture, ::testing::WithParamInterface<Kind> {};

TEST_P(WindowRoad, FromTheMenuIntoALevelAndBackByOneInputAlone) {
    if (!desktop::Window::display_named()) GTEST_SKIP() << "no display (CTest runs it under Xvfb)";
    use_game_scenes();
    Road road(GetParam(), *engine_);
    desktop::PlayOptions options;
    options.width = 640;
    options.height = 360;
    options.size_given = true;
    // The road's limits are in frames, not seconds, so the loop may run as fast as it can.
    options.vsync = false;
    // The loop holds the road by reference, so the road is declared before the app and outlives
    // it.
    options.drive = [&road](engine::Engine&, SDL_Window* window) { return road(window); };
    engine_->load_scene("main_menu");
    {
        // The block ends the app, and its window with it, before the results are judged.
        desktop::DesktopApp app(*engine_, options);
        EXPECT_EQ(app.run(), desktop::kPlayOk);
    }
    // Checked first, and without stopping, so that a broken road reports the step it missed and
    // those it had walked.
    EXPECT_EQ(road.failure, "") << "after " << ::testing::PrintToString(road.walked);
    // Stops the test here if nothing was walked, since back() needs a last element.
    ASSERT_FALSE(road.walked.empty());
    EXPECT_EQ(road.walked.back(), "main menu again");
}

INSTANTIATE_TEST_SUITE_P(Window, WindowRoad,
                         ::testing::Values(Kind::keyboard, Kind::pad, Kind::mouse),
                         [](const auto& p) {
                             return p.param == Kind::keyboard ? "keyboard"
                                    : p.param == Kind::pad    ? "pad"
                                                              : "mouse";
                         });

} // namespace
} // namespace desktop_testing
