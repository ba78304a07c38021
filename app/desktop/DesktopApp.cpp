/*
 * Runs the game in a window, either with live input (run) or driven by a script (run_script), and
 * returns status_ as the outcome. Live frames go from events to controls, engine frame, drawing
 * and swap; in a script's run app::run_script drives the engine and a hook adds the events,
 * drawing and swap. Both share handle_events, present and screenshots_due, and screenshots are
 * taken after present and before the swap.
 */
#include "app/desktop/DesktopApp.h"

#include "app/desktop/ChaseAlertView.h"
#include "app/desktop/ClipSynth.h"
#include "app/desktop/FramePacer.h"
#include "app/desktop/Screenshot.h"
#include "app/desktop/UiPainter.h"
#include "app/desktop/VideoOverlayView.h"
#include "app/playtest/PlaytestRunner.h"
#include "app/session/FrameDriver.h"
#include "engine/scene/Camera.h"

#include <algorithm>
#include <filesystem>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>
#include <iostream>

namespace desktop {
namespace {

// Frame length handed to present by the script's hook; it has to match the 60 given to
// app::run_script.
constexpr engine::Ticks kScriptFrame = engine::kTicksPerSecond / 60;
constexpr double kDefaultShotAt = 2.0;

// Waiting for the display would only slow down a script or a screenshot run, so either one turns
// vsync off.
WindowOptions window_options(const PlayOptions& o) {
    WindowOptions w;
    w.width = o.width;
    w.height = o.height;
    w.fullscreen = o.fullscreen;
    w.vsync = o.vsync && o.script.empty() && o.screenshots.empty();
    return w;
}

ImFont* load_font() {
    ImGuiIO& io = ImGui::GetIO();
    for (const char* path : {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                             "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"})
        if (std::filesystem::exists(path))
            if (ImFont* f = io.Fonts->AddFontFromFileTTF(path, 48.0f)) return f;
    // ImGui's own small font, scaled up: plain but always there.
    ImFontConfig config;
    config.SizePixels = 26.0f;
    return io.Fonts->AddFontDefault(&config);
}

} // namespace

DesktopApp::DesktopApp(engine::Engine& engine, const PlayOptions& options)
    : engine_(engine), options_(options), window_(window_options(options)),
      mixer_(ClipSynth::kRate) {
    renderer_ = std::make_unique<SceneRenderer>();
    audio_ = std::make_unique<AudioDevice>(mixer_, ClipSynth::kRate);

    // The context comes first: the style, the font and both backends work on it. The OpenGL
    // context they need already exists, since window_ is built in the initialiser list.
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    // Keeps ImGui from saving its window layout to an ini file.
    ImGui::GetIO().IniFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGui::GetStyle().FrameRounding = 10;
    font_ = load_font();
    ImGui_ImplSDL2_InitForOpenGL(window_.sdl(), window_.context());
    ImGui_ImplOpenGL3_Init("#version 330 core");

    // A script answers rewarded videos itself and opens no browser.
    if (options_.script.empty()) {
        video_.install(engine_);
        engine_.link_opener = [this](const std::string& address) {
            if (!links_.open(address)) engine_.log().write("Cannot start xdg-open for " + address);
        };
    }
    const glm::ivec2 size = window_.window_size();
    input_.set_window_size(glm::vec2(size));
}

DesktopApp::~DesktopApp() {
    // The link opener captures this and the video player belongs to video_, so the engine must let
    // go of both before the members are destroyed. The backends then shut down ahead of the ImGui
    // context they use, while window_ still exists.
    engine_.video_player = nullptr;
    engine_.link_opener = nullptr;
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

// Empties the event queue and returns false once the window is asked to close. Without
// player_input, ImGui still sees the events and focused_ is still kept up to date, but nothing
// reaches the game's input or pauses it.
bool DesktopApp::handle_events(bool player_input) {
    SDL_Event e;
    bool open = true;
    const ImGuiIO& io = ImGui::GetIO();
    while (SDL_PollEvent(&e)) {
        ImGui_ImplSDL2_ProcessEvent(&e);
        if (e.type == SDL_QUIT ||
            (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE))
            open = false;
        if (e.type == SDL_WINDOWEVENT) {
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focused_ = true;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focused_ = false;
            // The game's own pause and resume: focus and minimising, in play (a script's
            // run does not depend on where the window's focus happens to be).
            const auto ev = e.window.event;
            if (player_input &&
                (ev == SDL_WINDOWEVENT_FOCUS_LOST || ev == SDL_WINDOWEVENT_MINIMIZED))
                engine_.set_application_paused(true);
            if (player_input &&
                (ev == SDL_WINDOWEVENT_FOCUS_GAINED || ev == SDL_WINDOWEVENT_RESTORED))
                engine_.set_application_paused(false);
        }
        if (!player_input) continue;
        // A release always counts, or a button let go over an overlay would stay held.
        if (e.type == SDL_MOUSEBUTTONUP || e.type == SDL_FINGERUP) pointer_.handle(e);
        // Our own overlays take the mouse when the pointer is on them.
        const bool mouse = e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP ||
                           e.type == SDL_MOUSEMOTION;
        // A captured mouse steers the game, so ImGui's claim on it counts only while it is free.
        if (mouse && io.WantCaptureMouse && !window_.mouse_captured()) continue;
        // Under a video, window events alone go on to the game's input.
        if (video_.open() && e.type != SDL_WINDOWEVENT) continue;
        input_.handle(e);
        // Releases were handed over above, before the overlay checks; leaving them out here keeps
        // them from being handled twice.
        if (e.type != SDL_MOUSEBUTTONUP && e.type != SDL_FINGERUP) pointer_.handle(e);
    }
    return open;
}

// Sound, video and started links are looked after before the size check, so they carry on while
// the window is minimised. The early return also comes before ImGui's NewFrame, so no ImGui frame
// is begun without being rendered.
void DesktopApp::present(double seconds) {
    mixer_.follow(engine_);
    video_.advance(seconds);
    links_.reap();

    const glm::ivec2 pixels = window_.drawable_size();
    const glm::ivec2 size = window_.window_size();
    if (pixels.x <= 0 || pixels.y <= 0) return; // minimised
    renderer_->draw(engine_, pixels);

    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    const CanvasLayout canvas = CanvasLayout::fit(glm::vec2(size));
    const ImVec2 mouse = ImGui::GetIO().MousePos;
    // Drawn before the game's UI into the same background list, so the UI covers the alert where
    // they overlap.
    if (engine_.has_scene()) draw_alert(glm::vec2(size));
    if (engine_.has_scene()) {
        const engine::Button* focused =
            PlayControls::playing(engine_) ? nullptr : controls_.menu().focused(engine_.scene());
        UiPainter::draw(engine_.scene(), canvas, *ImGui::GetBackgroundDrawList(), font_,
                        {mouse.x, mouse.y}, focused);
    }
    VideoOverlayView::draw(video_, canvas, font_);
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void DesktopApp::draw_alert(glm::vec2 window) {
    const engine::Camera* camera = engine::Camera::active(engine_.scene());
    if (!camera || window.x <= 0 || window.y <= 0) return;
    ChaseAlertView::draw(ChaseAlert::of(engine_.scene()),
                         CameraView::of(*camera, window.x / window.y), window,
                         *ImGui::GetBackgroundDrawList(), font_,
                         engine::ticks_to_seconds(engine_.time().unscaled_now()));
}

// Takes the shots whose time has come and returns true while one is still waiting, false when all
// are done. They go strictly in list order: with times 3 and 1, both are taken at 3 s.
bool DesktopApp::screenshots_due(bool at_end) {
    const double now = engine::ticks_to_seconds(engine_.time().unscaled_now());
    while (shots_taken_ < options_.screenshots.size()) {
        // A shot without a time of its own is taken at 2 s in play; in a script it gets -1, which
        // is never due before at_end. So two shots and the single time 1.0 in a script give one at
        // 1 s and one at the end.
        const bool timed = shots_taken_ < options_.at.size();
        const double at =
            timed ? options_.at[shots_taken_] : (options_.script.empty() ? kDefaultShotAt : -1.0);
        const bool due = at_end || (at >= 0 && now + 1e-9 >= at);
        if (!due) return true;
        // The index moves on even if saving fails: the shot is not tried again, the run continues
        // and status_ keeps the failure.
        const std::string& file = options_.screenshots[shots_taken_++];
        const glm::ivec2 pixels = window_.drawable_size();
        if (Screenshot::save(file, pixels.x, pixels.y)) {
            std::cout << "prankhouse: screenshot " << file << " at " << now << " s\n";
        } else {
            std::cerr << "prankhouse: cannot write the screenshot " << file << "\n";
            status_ = kPlayBadInput;
        }
    }
    return false;
}

int DesktopApp::run() {
    // With screenshots, game time advances in fixed steps of 1/60 s whatever the real time, so a
    // shot's moment does not depend on the machine's speed.
    const bool fixed = !options_.screenshots.empty();
    app::FixedFrames frames(60); // as a script's
    const FramePacer pacer(window_.refresh_hz());
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    while (handle_events(true)) {
        const Uint64 now = SDL_GetPerformanceCounter();
        const double real = static_cast<double>(now - last) / frequency;
        last = now;
        const engine::Ticks dt = fixed ? frames.next() : engine::seconds_to_ticks(real);

        input_.set_window_size(glm::vec2(window_.window_size()));
        controls_.apply(engine_, input_.take(),
                        CanvasLayout::fit(glm::vec2(window_.window_size())));
        pointer_.feed(engine_.input(), glm::vec2(window_.window_size()));
        engine_.run_frame(dt);
        if (engine_.quit_requested()) break;
        // Decided after the engine's frame, which may have opened a panel or a video that needs
        // the pointer free.
        window_.set_mouse_captured(focused_ && !video_.open() && PlayControls::playing(engine_));
        input_.set_captured(window_.mouse_captured()); // for the next frame's events

        present(engine::ticks_to_seconds(dt));
        if (!options_.screenshots.empty() && !screenshots_due(false)) break;
        window_.swap();
        if (fixed) continue; // screenshots at game times, as fast as they come
        // Measured from the start of the frame, so drawing and the swap count towards the time the
        // pacer allows.
        const double took = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
        if (const double wait = pacer.wait_after(took); wait > 0)
            SDL_Delay(static_cast<Uint32>(wait * 1000));
    }
    return status_;
}

int DesktopApp::run_script(const app::Script& script, std::ostream& out) {
    bool open = true;
    const app::FrameHook hook = [&](engine::Engine&) {
        open = handle_events(false);
        present(engine::ticks_to_seconds(kScriptFrame));
        // Once the last shot is taken the hook returns false, as it does when the window is
        // closed.
        const bool more = options_.screenshots.empty() || screenshots_due(false);
        window_.swap();
        return open && more;
    };
    const app::ScriptResult r = app::run_script(engine_, script, 60, hook);
    if (!r.passed) {
        out << script.file << ":" << r.line << ": " << r.message << std::endl;
        status_ = kPlayScriptFailed;
    }
    // Shots left over are taken from the script's final state. The picture is drawn again because
    // a swap leaves the back buffer undefined, and 0 seconds keeps the video from moving on.
    if (!r.stopped && !options_.screenshots.empty()) {
        present(0);
        screenshots_due(true);
    }
    return status_;
}

} // namespace desktop
