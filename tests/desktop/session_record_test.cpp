// A session played through the window's controls, recorded as a playtest, and that playtest
// replayed headless: the same scene, the same profile keys, the player where he stood.
#include "DesktopFixture.h"
#include "SdlEvents.h"
#include "app/desktop/input/PlayControls.h"
#include "app/desktop/input/PointerFeed.h"
#include "app/desktop/pages/VideoOverlay.h"
#include "app/desktop/session/SessionRecorder.h"
#include "app/playtest/PlaytestParser.h"
#include "app/playtest/PlaytestRunner.h"
#include "app/session/FrameDriver.h"
#include "app/session/Session.h"
#include "app/walker/ViewSpot.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"
#include "game/GameClasses.h"
#include "game/frontend/TeaserMode.h"

#include <functional>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

using desktop::ControlPress;
using desktop::FrameInput;
using desktop::MenuKey;

std::string keys(engine::Engine& e) {
    std::string out;
    for (const auto& k : e.profile().list())
        out += k.key + "=" +
               (k.number ? std::to_string(*k.number) : "\"" + k.text.value_or("") + "\"") + "\n";
    return out;
}

// What a player does, frame by frame: OK on the instruction panel, Skip on the intro, a walk
// up the garden path turning a little, a pause and a resume, the action button by the door.
FrameInput player_at(int frame) {
    FrameInput in;
    if (frame % 30 == 10 && frame < 400) in.menu.push_back(MenuKey::Confirm); // OK, Skip
    if (frame >= 420 && frame < 700) {
        in.move = {0.2f, 1.0f};
        if (glm::length(in.move) > 1) in.move /= glm::length(in.move);
        in.look = {frame % 3 == 0 ? 0.35f : 0.0f, frame % 7 == 0 ? -0.2f : 0.0f};
    }
    if (frame == 500) in.presses.push_back({ControlPress::Kind::Pause});
    if (frame == 530) in.presses.push_back({ControlPress::Kind::Pause});
    if (frame == 560) in.menu.push_back(MenuKey::Back);
    if (frame == 690 || frame == 720) in.presses.push_back({ControlPress::Kind::Action});
    return in;
}

TEST(SessionRecord, ARecordedSessionReplaysHeadlessToTheSameEnd) {
    auto played = desktop_testing::game_engine();
    played->profile().set_int("SelectMode", 1);
    played->profile().set_int("SelectLevel", 1);
    played->profile().set_int("Coins", 7);
    played->load_scene("game_play");
    desktop::PlayControls controls;
    const desktop::CanvasLayout canvas = desktop::CanvasLayout::fit({1280, 720});
    desktop::SessionRecorder recorder(*played, 1, "2026-01-01T12:00:00+00:00");
    app::FixedFrames frames(60);
    for (int f = 0; f < 900; ++f) {
        const FrameInput in = player_at(f);
        recorder.before(*played);
        controls.apply(*played, in, canvas, recorder.pressing());
        played->run_frame(frames.next());
        recorder.after(*played);
    }
    const std::string text = recorder.text();
    ASSERT_NE(text.find("# run: --seed 1 --clock 2026-01-01T12:00:00+00:00"), std::string::npos);
    ASSERT_NE(text.find("\nmove "), std::string::npos) << text;
    ASSERT_NE(text.find("\nlook "), std::string::npos) << text;
    ASSERT_NE(text.find("\ntap playUI.pause"), std::string::npos) << text;

    auto replayed = desktop_testing::game_engine();
    app::ParseResult parsed = app::parse_playtest("recorded.play", text, app::default_scenes_dir());
    ASSERT_TRUE(parsed.errors.empty()) << parsed.errors.front() << "\n" << text;
    const app::ScriptResult r = app::run_script(*replayed, parsed.script, 60);
    ASSERT_TRUE(r.passed) << r.line << ": " << r.message << "\n" << text;

    EXPECT_EQ(replayed->time().unscaled_now(), played->time().unscaled_now()) << "as many frames";
    EXPECT_EQ(replayed->scene().name(), played->scene().name());
    EXPECT_EQ(keys(*replayed), keys(*played));
    const auto* a = desktop::PlayControls::player(*played);
    const auto* b = desktop::PlayControls::player(*replayed);
    ASSERT_EQ(a == nullptr, b == nullptr);
    if (a) {
        EXPECT_LT(glm::distance(a->position(), b->position()), 1e-4f);
    }
}

// The window's loop around one frame, in its order: the pointer's events fed to the engine,
// the recorder, the controls, the frame, then the video overlay's time and answer. While the
// video shows, the window takes no input.
struct WindowLoop {
    engine::Engine& engine;
    glm::vec2 size;
    desktop::SessionRecorder recorder{engine, 1, "2026-01-01T12:00:00+00:00"};
    desktop::PlayControls controls;
    desktop::PointerFeed pointer;
    desktop::VideoOverlay video;
    app::FixedFrames frames{60};

    WindowLoop(engine::Engine& e, glm::vec2 window) : engine(e), size(window) { video.install(e); }
    ~WindowLoop() { engine.video_player = nullptr; }
    WindowLoop(const WindowLoop&) = delete;
    WindowLoop& operator=(const WindowLoop&) = delete;

    void frame(FrameInput in, const std::vector<SDL_Event>& events) {
        const desktop::CanvasLayout canvas = desktop::CanvasLayout::fit(size);
        if (video.open()) in = {};
        for (const SDL_Event& e : events)
            if (!video.open() || e.type == SDL_WINDOWEVENT) pointer.handle(e);
        pointer.feed(engine.input(), size);
        recorder.before(engine);
        controls.apply(engine, in, canvas, recorder.pressing());
        engine.run_frame(frames.next());
        recorder.after(engine);
        video.advance(1.0 / 60);
        if (const auto answer = video.take_answer()) recorder.answered(*answer);
    }
    // A click of the primary button at a window point, as the window hears it.
    void click(FrameInput& in, std::vector<SDL_Event>& events, glm::vec2 at) const {
        in.presses.push_back({ControlPress::Kind::Click, at});
        const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
        events.push_back(desktop_testing::button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y));
        events.push_back(desktop_testing::button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, y));
    }
    // Where a bone of hers shows in the window, through the scene's camera.
    glm::vec2 on_screen(const std::string& object) const {
        if (!engine.has_scene()) throw std::runtime_error("no scene yet");
        const engine::SceneObject* o = engine.scene().find(object);
        const engine::Camera* camera = engine::Camera::active(engine.scene());
        if (!o || !camera) throw std::runtime_error("no " + object + " or no camera");
        const auto at = camera->world_to_screen_point(app::collider_centre(*o), size);
        if (!at) throw std::runtime_error(object + " is behind the camera");
        return *at;
    }
};

struct Session {
    const char* name;
    const char* scene;
    glm::vec2 window;
    int frames;
    // What the player does in a frame; `events` are the pointer's.
    std::function<void(int frame, WindowLoop&, FrameInput&, std::vector<SDL_Event>&)> player;
    std::vector<const char*> recorded; // lines the recording must hold
    // What else must come out the same (beyond the scene and the profile keys).
    std::function<std::string(engine::Engine&)> state;
};

std::string teaser_state(engine::Engine& e) {
    const auto comps = e.scene().components_of(*engine::classes().find("TeaserMode"));
    if (comps.empty()) return "no TeaserMode";
    const auto& t = *static_cast<const game::TeaserMode*>(comps.front());
    const auto* animator = t.character->get<engine::Animator>();
    return "count " + std::to_string(t.count) + ", " + t.t_counterText->text + ", " +
           t.t_hitname->text + ", head " + std::to_string(animator->get_bool("isHeadHit")) +
           ", belly " + std::to_string(animator->get_bool("isBelly"));
}

// On a 1024x768 window (not the replay's 1280x720, so the screen must come along): a click
// on her head, a finger dragged over her belly, and a held button dragged and let go.
void poke_the_teacher(int f, WindowLoop& w, FrameInput& in, std::vector<SDL_Event>& events) {
    using desktop_testing::finger;
    if (f < 20) return; // the scene loads
    if (f == 20) w.click(in, events, w.on_screen("Bip01 Head"));
    const glm::vec2 belly = w.on_screen("Bip01 Pelvis") / w.size;
    if (f == 80) events.push_back(finger(SDL_FINGERDOWN, 4, belly.x, belly.y - 0.05f));
    if (f > 80 && f < 90)
        events.push_back(finger(SDL_FINGERMOTION, 4, belly.x, belly.y - 0.05f + 0.01f * (f - 80)));
    if (f == 95) events.push_back(finger(SDL_FINGERUP, 4, belly.x, belly.y + 0.05f));
    const glm::vec2 head = w.on_screen("Bip01 Head");
    const int x = static_cast<int>(head.x), y = static_cast<int>(head.y);
    if (f == 170)
        events.push_back(desktop_testing::button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y));
    if (f > 170 && f < 175) {
        SDL_Event m{};
        m.type = SDL_MOUSEMOTION;
        m.motion.x = x + 3 * (f - 170);
        m.motion.y = y;
        events.push_back(m);
    }
    if (f == 178)
        events.push_back(desktop_testing::button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x + 12, y));
}

// The menu's video panel: a coin video watched to the end, a star video closed early, the
// window losing and regaining its focus, and a last video still showing when the session ends.
void watch_videos(int f, WindowLoop& w, FrameInput& in, std::vector<SDL_Event>& events) {
    if (f == 400) w.click(in, events, {1175, 72}); // the calendar a new profile sees: Close
    if (f == 420) w.click(in, events, {495, 425}); // Watch a video
    if (f == 440) w.click(in, events, {490, 345}); // 100 coins
    if (f == 800) w.click(in, events, {790, 345}); // 1 star
    if (f == 860) w.video.close();
    if (f == 900) w.engine.set_application_paused(true);
    if (f == 930) w.engine.set_application_paused(false);
    if (f == 960) w.click(in, events, {490, 345});
}

// The game's log as it ran, to the tick.
std::string log_of(engine::Engine& e) {
    std::string out;
    for (const auto& l : e.log().lines())
        out += std::to_string(l.seconds) + " " + l.text + "\n";
    return out;
}

// The keyboard on the menu's panels: Esc closes the calendar a new profile sees (Esc is
// also the pause key: it pauses nothing here), Enter plays, Tab, Shift+Tab and Enter in one frame
// choose the first mode, Esc goes back.
void use_the_keys(int f, WindowLoop&, FrameInput& in, std::vector<SDL_Event>&) {
    const auto esc = [&in] {
        in.presses.push_back({ControlPress::Kind::Pause});
        in.menu.push_back(MenuKey::Back);
    };
    if (f == 400) esc();
    if (f == 420) in.menu = {MenuKey::Confirm};
    if (f == 440) in.menu = {MenuKey::Next, MenuKey::Previous, MenuKey::Confirm};
    if (f == 460 || f == 480) esc();
}

std::string what_shows(engine::Engine& e) {
    std::string out;
    for (const char* panel : {"/Canvas/MainMenu", "/Canvas/ModeSelection", "/Canvas/LevelSelection",
                              "/Canvas/DailyRewards"})
        if (const engine::SceneObject* o = e.scene().at_path(panel))
            out += std::string(panel) + (o->active() ? " shown\n" : " hidden\n");
    return out;
}

class RecordedSessions : public ::testing::TestWithParam<Session> {};

TEST_P(RecordedSessions, ReplayHeadlessToTheSameEnd) {
    const Session& s = GetParam();
    auto played = desktop_testing::game_engine();
    played->log().keep_lines(true);
    played->load_scene(s.scene);
    std::string text;
    {
        WindowLoop window(*played, s.window);
        for (int f = 0; f < s.frames; ++f) {
            FrameInput in;
            std::vector<SDL_Event> events;
            s.player(f, window, in, events);
            window.frame(in, events);
        }
        text = window.recorder.text();
    }
    for (const char* line : s.recorded)
        EXPECT_NE(text.find(std::string("\n") + line), std::string::npos) << line << "\n" << text;

    auto replayed = desktop_testing::game_engine();
    replayed->log().keep_lines(true);
    app::ParseResult parsed = app::parse_playtest("recorded.play", text, app::default_scenes_dir());
    ASSERT_TRUE(parsed.errors.empty()) << parsed.errors.front() << "\n" << text;
    const app::ScriptResult r = app::run_script(*replayed, parsed.script, 60);
    ASSERT_TRUE(r.passed) << r.line << ": " << r.message << "\n" << text;

    EXPECT_EQ(replayed->time().unscaled_now(), played->time().unscaled_now());
    EXPECT_EQ(log_of(*replayed), log_of(*played));
    EXPECT_EQ(replayed->scene().name(), played->scene().name());
    EXPECT_EQ(keys(*replayed), keys(*played)) << text;
    EXPECT_EQ(s.state(*replayed), s.state(*played)) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Window, RecordedSessions,
    ::testing::Values(Session{"Teaser",
                              "teaser",
                              {1024, 768},
                              185,
                              poke_the_teacher,
                              {"screen 1024 768", "finger began", "finger moved", "finger ended"},
                              teaser_state},
                      Session{"Videos",
                              "main_menu",
                              {1280, 720},
                              1000,
                              watch_videos,
                              {"ads held", "press #Coins", "answer finished", "press #Star",
                               "answer skipped", "app pause", "app resume"},
                              [](engine::Engine& e) {
                                  return "coins " +
                                         std::to_string(e.profile().get_int("TotalCash")) +
                                         ", stars " +
                                         std::to_string(e.profile().get_int("TotalStars"));
                              }},
                      Session{"Keys",
                              "main_menu",
                              {1280, 720},
                              500,
                              use_the_keys,
                              {"press #CloseWindow", "press #Play", "press #Back"},
                              what_shows}),
    [](const auto& p) { return std::string(p.param.name); });

// Two pop-ups up at once, each with its Close: the one clicked is written by its path, as
// `#Close` would press the first in the scene, under the other.
struct SessionRecordStage : desktop_testing::DesktopFixture {};

TEST_F(SessionRecordStage, AControlWhoseNameIsNotItsOwnIsWrittenByItsPath) {
    load(R"({"objects": [
      {"name": "Board", "components": [{"class": "Switchboard"}]},
      {"name": "Under", "components": [{"class": "Panel", "rect": [0, 0, 1280, 720]}],
       "children": [{"name": "Close", "components": [{"class": "Button", "rect": [100, 100, 200, 80],
          "onClick": [{"target": "/Board", "call": "Switchboard.other"}]}]}]},
      {"name": "Over", "components": [{"class": "Panel", "rect": [400, 200, 400, 300]}],
       "children": [{"name": "Close", "components": [{"class": "Button", "rect": [500, 400, 200, 80],
          "onClick": [{"target": "/Board", "call": "Switchboard.act"}]}]},
                    {"name": "Fine", "components": [{"class": "Button", "rect": [500, 250, 200, 80],
          "onClick": [{"target": "/Board", "call": "Switchboard.act"}]}]}]}
    ]})");
    engine::Engine& e = *engine_;
    desktop::SessionRecorder recorder(e, 1, "2026-01-01T12:00:00+00:00");
    desktop::PlayControls controls;
    const desktop::CanvasLayout canvas = desktop::CanvasLayout::fit({1280, 720});
    for (const glm::vec2 at : {glm::vec2(1, 1), glm::vec2(600, 440), glm::vec2(600, 290)}) {
        FrameInput in;
        in.presses.push_back({ControlPress::Kind::Click, at});
        recorder.before(e);
        controls.apply(e, in, canvas, recorder.pressing());
        e.run_frame(engine::kTicksPerSecond / 60);
        recorder.after(e);
    }
    EXPECT_EQ(desktop_testing::Switchboard::calls, std::vector<std::string>({"act", "act"}));
    const std::string text = recorder.text();
    EXPECT_NE(text.find("\npress /Over/Close\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\npress #Fine\n"), std::string::npos) << text;
}

} // namespace
