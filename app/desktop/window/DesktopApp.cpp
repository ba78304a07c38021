#include "app/desktop/window/DesktopApp.h"

#include "app/desktop/audio/ClipSynth.h"
#include "app/desktop/input/PageInput.h"
#include "app/desktop/input/SceneControls.h"
#include "app/desktop/pages/ChaseAlertView.h"
#include "app/desktop/pages/ControlsView.h"
#include "app/desktop/pages/FontTexture.h"
#include "app/desktop/pages/NearCueView.h"
#include "app/desktop/pages/PageStyle.h"
#include "app/desktop/pages/SettingsPageView.h"
#include "app/desktop/pages/UiPainter.h"
#include "app/desktop/pages/VideoOverlayView.h"
#include "app/desktop/render/Screenshot.h"
#include "app/desktop/render/ShaderProgram.h"
#include "app/desktop/render/SightCone.h"
#include "app/desktop/session/HintShopCare.h"
#include "app/desktop/session/SessionRecorder.h"
#include "app/desktop/session/SoundSwitch.h"
#include "app/desktop/window/MainLoop.h"
#include "app/desktop/window/StillFrame.h"
#include "app/desktop/window/StillView.h"
#include "app/playtest/PlaytestRunner.h"
#include "app/session/FrameDriver.h"
#include "app/session/Session.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Ui.h"

#include <algorithm>
#include <cfloat>
#include <filesystem>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>
#include <iostream>
#include <optional>
#include <utility>

namespace desktop {
namespace {

constexpr engine::Ticks kScriptFrame = engine::kTicksPerSecond / 60;
constexpr double kDefaultShotAt = 2.0;

constexpr double kFirstCardSeconds = 15.0;
constexpr double kSoakReport = 10.0; // seconds of real time between a soak's progress lines

WindowOptions window_options(const PlayOptions& o, const WindowSettings& s) {
    WindowOptions w;
    w.width = o.size_given ? o.width : s.width;
    w.height = o.size_given ? o.height : s.height;
    w.fullscreen = o.fullscreen || s.fullscreen;
    w.fit_display = !o.size_given;
    w.vsync = o.vsync && o.script.empty() && o.screenshots.empty() && o.soak_seconds <= 0;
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
    : engine_(engine), options_(options),
      keep_settings_(options.script.empty() && options.screenshots.empty() &&
                     options.soak_seconds <= 0 && !options.drive),
      settings_path_(keep_settings_ ? WindowSettings::default_path() : ""), settings_([this] {
          std::string error;
          WindowSettings s = WindowSettings::load(settings_path_, &error);
          if (!error.empty()) std::cerr << "prankhouse: " << error << "\n";
          return SettingsPage(s, settings_path_);
      }()),
      window_(window_options(options, settings_.settings())), mixer_(ClipSynth::kRate),
      pacer_(window_.refresh_hz()) {
    if (const glm::ivec2 asked = window_.shrunk_from(); asked.x > 0) {
        const glm::ivec2 size = window_.window_size();
        std::cerr << "prankhouse: the window's size from the settings, " << asked.x << "x"
                  << asked.y << ", is larger than the display: opened at " << size.x << "x"
                  << size.y << "\n";
    }
    first_play_ = keep_settings_ && !settings_.settings().controls_seen;
    // Pads plugged in now announce themselves as added; no pad support is no error.
    pads_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    card_ = options.show_controls;
    renderer_ = std::make_unique<SceneRenderer>();
    sound_ = std::make_unique<SpatialAudio>(ClipSynth::kRate);
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(std::max(SDL_GetWindowDisplayIndex(window_.sdl()), 0),
                                   &usable) == 0)
        settings_.set_display({usable.w, usable.h});
    // A player's words are in their language; a script's and a screenshot's in English.
    const auto speak = [this](const std::string& language) {
        const std::string lang = !keep_settings_    ? std::string("en")
                                 : language.empty() ? Catalogue::device_language()
                                                    : language;
        words_ = Catalogue::for_language(lang, Catalogue::default_locale_dir());
        if (words_.empty()) words_ = Catalogue::for_language("en", Catalogue::default_locale_dir());
    };
    speak(settings_.settings().language);
    settings_.steer({&input_, &pad_, &mixer_, sound_.get(),
                     [this](bool full, glm::ivec2 size) {
                         SDL_SetWindowFullscreen(window_.sdl(),
                                                 full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
                         if (!full) SDL_SetWindowSize(window_.sdl(), size.x, size.y);
                     },
                     speak,
                     [this](const std::string& quality) {
                         if (const RenderQuality* q = RenderQualities::named(quality))
                             set_quality(*q);
                     },
                     [this](float brightness) { renderer_->set_brightness(brightness); }});
    // Scripts, screenshots and soaks draw at the full quality, never measured.
    if (const RenderQuality* q = RenderQualities::named(settings_.settings().quality))
        renderer_->set_quality(*q);
    else if (keep_settings_)
        probe_.emplace();
    // The browser's OpenAL plays through Web Audio itself: no SDL output then.
    if (!sound_->open())
        audio_ = std::make_unique<AudioDevice>(
            [this](float* out, int frames) { mixer_.mix(out, frames); }, ClipSynth::kRate, 1);
    else if (!sound_->plays_itself())
        audio_ = std::make_unique<AudioDevice>(
            [this](float* out, int frames) { sound_->render(out, frames); }, ClipSynth::kRate, 2);

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;
    // The window's own pages by keys and pad as well as the mouse.
    ImGui::GetIO().ConfigFlags |=
        ImGuiConfigFlags_NavEnableKeyboard | ImGuiConfigFlags_NavEnableGamepad;
    ImGui::StyleColorsDark();
    ImGui::GetStyle().FrameRounding = 10;
    font_ = load_font();
    ImGui_ImplSDL2_InitForOpenGL(window_.sdl(), window_.context());
    ImGui_ImplOpenGL3_Init(ShaderProgram::version_line()); // WebGL 2's in the browser
    FontTexture::upload();

    // A script answers rewarded videos itself and opens no browser; a soak opens none either.
    if (options_.script.empty()) video_.install(engine_);
    if (options_.script.empty() && options_.soak_seconds <= 0 && !options_.drive) {
        engine_.link_opener = [this](const std::string& address) {
            if (!links_.open(address)) engine_.log().write("Cannot start xdg-open for " + address);
        };
    }
    const glm::ivec2 size = window_.window_size();
    input_.set_window_size(glm::vec2(size));
    controls_.before_press = [this](const engine::Button& b) {
        if (const auto why = HintShopCare::refused(engine_, b))
            notice_.show(words_.words(
                "Not enough stars: the way costs %d and you have %d. Pick up stars in the "
                "house, or watch a video for one.",
                {std::to_string(why->price), std::to_string(why->stars)}));
    };
    controls_.own = [this](const engine::Button& b) {
        if (SceneControls::window_page(b) == "settings") show_page(Page::settings);
        if (SceneControls::window_page(b) == "controls")
            show_page(page_ == Page::controls ? Page::none : Page::controls);
    };
}

DesktopApp::~DesktopApp() {
    show_page(Page::none); // a window closed on the settings page keeps what was set there
    if (pads_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    engine_.video_player = nullptr;
    engine_.link_opener = nullptr;
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

bool DesktopApp::handle_events(bool player_input) {
    SDL_Event e;
    bool open = true;
    const ImGuiIO& io = ImGui::GetIO();
    events_ = 0;
    while (SDL_PollEvent(&e)) {
        ++events_;
        ImGui_ImplSDL2_ProcessEvent(&e);
        if (e.type == SDL_QUIT ||
            (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE))
            open = false;
        if (e.type == SDL_WINDOWEVENT) {
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focused_ = true;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focused_ = false;
            // Uncovered or resized, the window's pixels are drawn afresh.
            if (e.window.event != SDL_WINDOWEVENT_MOVED) still_.forget();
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
        // Our own overlays take the mouse when the pointer is on them: while one is up, for
        // ImGui's word on it is a frame old and the first click after a page closed was lost.
        const bool mouse = e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP ||
                           e.type == SDL_MOUSEMOTION;
        const bool overlay = page_ == Page::settings || video_.open();
        if (mouse && overlay && io.WantCaptureMouse && !window_.mouse_captured()) continue;
        if (video_.open() && closes_video(e)) video_.close();
        if (video_.open() && e.type != SDL_WINDOWEVENT) continue;
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F1 && !e.key.repeat) {
            card_ = !card_;
            card_left_ = 0;
            continue;
        }
        // The card and the pause panel's pages take the click that closes them.
        if (e.type == SDL_MOUSEBUTTONDOWN && (card_ || page_ == Page::controls)) {
            card_ = false;
            if (page_ == Page::controls) page_ = Page::none;
            continue;
        }
        if (page_ != Page::none) {
            const PageRoute route = route_on_page(e);
            if (route == PageRoute::close) show_page(Page::none);
            if (route != PageRoute::game) continue;
        }
        input_.handle(e);
        pad_.handle(e);
        if (e.type != SDL_MOUSEBUTTONUP && e.type != SDL_FINGERUP) pointer_.handle(e);
    }
    return open;
}

bool DesktopApp::present(double seconds, bool may_skip) {
    if (sound_->open())
        sound_->follow(engine_);
    else
        mixer_.follow(engine_);
    video_.advance(seconds);
    links_.reap();
    for (const std::string& address : links_.take_failed())
        notice_.show(words_.words("No browser opened the page. Its address: %s", {address}));
    notice_.advance(seconds);

    const glm::ivec2 pixels = window_.drawable_size();
    const glm::ivec2 size = window_.window_size();
    if (pixels.x <= 0 || pixels.y <= 0) return false; // minimised
    // A 3D view is drawn while the game's time runs it or it shows something new; a panel only
    // when its picture changed.
    const bool drawn_3d = !may_skip || still_.view_due(engine_, pixels, seconds);
    // The first session's measure: its first frames of play, the house's views (a lighter
    // one, such as the teaser's, would choose too high).
    const bool measured = probe_ && drawn_3d && PlayControls::playing(engine_);
    const Uint64 started = SDL_GetPerformanceCounter();
    if (drawn_3d) renderer_->draw(engine_, pixels);

    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    const CanvasLayout canvas = CanvasLayout::fit(glm::vec2(size));
    const ImVec2 mouse = ImGui::GetIO().MousePos;
    if (engine_.has_scene()) {
        draw_alert(glm::vec2(size));
        const engine::Button* focused =
            PlayControls::playing(engine_) ? nullptr : controls_.menu().focused(engine_.scene());
        Shown shown;
        shown.words = &words_;
        add_balances(engine_, shown.texts);
        add_typed_lines(engine_, shown.typing);
        add_claimed_days(engine_, shown.claimed);
        UiPainter::draw(engine_.scene(), canvas, *ImGui::GetBackgroundDrawList(), font_,
                        {mouse.x, mouse.y}, focused, &shown);
        draw_pages(canvas);
    }
    VideoOverlayView::draw(video_, canvas, font_);
    notice_.draw(canvas, font_);
    draw_pace(canvas);
    ImGui::Render();
    const std::uint64_t signature = StillFrame::signature(*ImGui::GetDrawData());
    if (!still_.frame_due(signature, drawn_3d)) return false;
    if (!drawn_3d) renderer_->draw(engine_, pixels); // the same view the overlays used
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    if (measured) measure_frame(started);
    return true;
}

void DesktopApp::measure_frame(Uint64 started) {
    glFinish(); // the picture drawn, not only queued
    const double ms = 1000.0 * static_cast<double>(SDL_GetPerformanceCounter() - started) /
                      static_cast<double>(SDL_GetPerformanceFrequency());
    const RenderQuality* chosen = probe_->add(ms);
    if (!chosen) return;
    std::cout << "prankhouse: play's frames took " << probe_->median_ms()
              << " ms at the full quality; drawing at \"" << chosen->name
              << "\" (Settings changes it)\n";
    probe_.reset();
    renderer_->set_quality(*chosen);
    std::string error;
    say(settings_.set_measured_quality(chosen->name, &error), error);
}

void DesktopApp::draw_alert(glm::vec2 window) {
    const engine::Camera* camera = engine::Camera::active(engine_.scene());
    if (!camera || window.x <= 0 || window.y <= 0) return;
    // As the renderer drew it: the same eye, kept out of the walls.
    if (SightCone::in_play(*camera))
        NearCueView::draw(NearCue::of(engine_.scene(), engine_.physics()), renderer_->view(),
                          window, *ImGui::GetBackgroundDrawList());
    ChaseAlertView::draw(ChaseAlert::of(engine_.scene()), renderer_->view(), window,
                         *ImGui::GetBackgroundDrawList(), font_,
                         engine::ticks_to_seconds(engine_.time().unscaled_now()));
}

void DesktopApp::draw_pace(const CanvasLayout& canvas) {
    if (!font_) return;
    ImDrawList& list = *ImGui::GetForegroundDrawList();
    const auto say_at = [&](glm::vec4 rect, const char* text, float size) {
        const glm::vec4 b = canvas.to_window_box(rect);
        list.AddRectFilled({b.x, b.y}, {b.z, b.w}, IM_COL32(0, 0, 0, 150), 8 * canvas.scale);
        const ImVec2 extent = font_->CalcTextSizeA(size * canvas.scale, FLT_MAX, 0, text);
        list.AddText(font_, size * canvas.scale,
                     {(b.x + b.z - extent.x) / 2, (b.y + b.w - extent.y) / 2},
                     IM_COL32(255, 255, 255, 255), text);
    };
    if (pace_.held_by_player())
        say_at({440, 300, 400, 120}, words_.words("Paused: Esc goes on").c_str(), 36);
    else if (pace_.hurried(engine_))
        say_at({1130, 640, 120, 56}, ">> x8", 30);
}

void DesktopApp::say(bool ok, const std::string& error) const {
    if (!ok) std::cerr << "prankhouse: " << error << "\n";
}

void DesktopApp::show_page(Page page) {
    if (page_ == Page::settings && page != Page::settings) {
        std::string error;
        say(settings_.close(&error), error);
    }
    if (page == Page::settings && page_ != Page::settings) focus_page_ = true;
    page_ = page;
}

void DesktopApp::draw_pages(const CanvasLayout& canvas) {
    // A page stays while the panel that opened it is up (the pause panel, the menu's settings).
    bool host = false;
    for (const char* name : {"WindowSettings", "WindowControls"})
        if (const engine::SceneObject* o = engine_.scene().find_any(name)) host |= o->active();
    if (!host) show_page(Page::none);
    if (card_ || page_ == Page::controls)
        ControlsView::draw(*ImGui::GetBackgroundDrawList(), canvas, font_, pad_name());
    if (page_ == Page::settings) {
        if (std::exchange(focus_page_, false)) ImGui::SetNextWindowFocus();
        if (!SettingsPageView::draw(settings_, canvas, font_, nullptr, &words_))
            show_page(Page::none);
    }
}

bool DesktopApp::screenshots_due(bool at_end) {
    const double now = engine::ticks_to_seconds(engine_.time().unscaled_now());
    while (shots_taken_ < options_.screenshots.size()) {
        const bool timed = shots_taken_ < options_.at.size();
        const double at =
            timed ? options_.at[shots_taken_] : (options_.script.empty() ? kDefaultShotAt : -1.0);
        const bool due = at_end || (at >= 0 && now + 1e-9 >= at);
        if (!due) return true;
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

void DesktopApp::merge_pad(FrameInput& in, double seconds) {
    const PadPresses p = pad_.take();
    glm::vec2 m = in.move + pad_.move();
    if (const float len = glm::length(m); len > 1) m /= len;
    in.move = m;
    in.look += pad_.look(seconds);
    if (p.action) in.presses.push_back({ControlPress::Kind::Action});
    if (p.pause) in.presses.push_back({ControlPress::Kind::Pause});
    if (p.controls) {
        card_ = !card_;
        card_left_ = 0;
    }
    in.menu.insert(in.menu.end(), p.menu.begin(), p.menu.end());
}

int DesktopApp::run() {
    start();
    run_frames([this] { return frame(); });
    return finish();
}

void DesktopApp::start() {
    // A recorded session runs at the fixed frame time its playtest will replay it at.
    fixed_ = !options_.screenshots.empty() || !options_.record.empty() ||
             options_.soak_seconds > 0 || options_.drive;
    if (options_.soak_seconds > 0) soak_.emplace(options_.soak_seed, window_.sdl());
    SoundSwitch::new_player_default(engine_.profile()); // before a recording takes the profile
    started_ = SDL_GetTicks64();
    next_report_ = kSoakReport;
    if (!options_.record.empty()) {
        recorder_.emplace(engine_, options_.seed, engine_.clock().now().format_round_trip());
    }
    // Only a player's own session sleeps through a still panel; the others keep their frames.
    idle_ = !fixed_ && !soak_ && !recorder_ && options_.screenshots.empty();
    last_ = SDL_GetPerformanceCounter();
}

bool DesktopApp::frame() {
    if (soak_)
        soak_->push(engine_, controls_.menu(), CanvasLayout::fit(glm::vec2(window_.window_size())),
                    window_.mouse_captured());
    if (options_.drive && !options_.drive(engine_, window_.sdl())) return false;
    if (!handle_events(true)) return false;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const Uint64 now = SDL_GetPerformanceCounter();
    const double real = static_cast<double>(now - last_) / frequency;
    last_ = now;
    engine::Ticks dt = soak_    ? soak_->frame_time()
                       : fixed_ ? frames_.next()
                                : engine::seconds_to_ticks(real);

    input_.set_window_size(glm::vec2(window_.window_size()));
    // A panel switched on in the last frame is drawn as its scene made it, its controls
    // still to be set up when the game starts it: what the player pressed meanwhile
    // waits that one frame, so that it reaches the panel as it stands from then on.
    const bool wait_for_starts = engine_.starts_waiting() && !input_waited_;
    input_waited_ = wait_for_starts;
    FrameInput in;
    if (!wait_for_starts) {
        in = input_.take();
        merge_pad(in, engine::ticks_to_seconds(dt));
    }
    const CanvasLayout canvas = CanvasLayout::fit(glm::vec2(window_.window_size()));
    pace_.set_focused(focused_ && !(SDL_GetWindowFlags(window_.sdl()) & SDL_WINDOW_MINIMIZED));
    pace_.set_fast_held(input_.fast_held(SDL_GetTicks()) || pad_.fast_held());
    const auto pause = [](const ControlPress& p) { return p.kind == ControlPress::Kind::Pause; };
    if (std::any_of(in.presses.begin(), in.presses.end(), pause) && pace_.toggle_still(engine_)) {
        std::erase_if(in.presses, pause);
        std::erase(in.menu, MenuKey::Back);
    }
    // Hurried, the game's frames are the same frames, only more of them shown at once.
    const int runs = pace_.frames(engine_);
    // Shopping, the level stands still: its frames pass no time. Not in a recording, whose
    // replay runs every frame at the fixed frame time.
    if (!recorder_ && HintShopCare::shopping(engine_, video_.open())) dt = 0;
    for (int i = 0; i < runs && !engine_.quit_requested(); ++i) {
        pointer_.feed(engine_.input(), glm::vec2(window_.window_size()));
        if (recorder_) recorder_->before(engine_);
        if (i == 0)
            controls_.apply(engine_, in, canvas, recorder_ ? recorder_->pressing() : nullptr);
        engine_.run_frame(dt);
        sound_switch_.after_frame(engine_);
        pokes_.after_frame(engine_);
        if (recorder_) recorder_->after(engine_);
    }
    if (soak_) soak_->after(engine_);
    if (engine_.quit_requested()) {
        if (soak_) {
            std::cerr << "prankhouse: the soak quit the game after " << soak_->frames()
                      << " frames: it must never answer the exit question\n";
            status_ = kPlayScriptFailed;
        }
        return false;
    }
    window_.set_mouse_captured(focused_ && !video_.open() && PlayControls::playing(engine_));
    input_.set_captured(window_.mouse_captured()); // for the next frame's events

    // The first time the window plays, the controls card shows for a while.
    if (first_play_ && PlayControls::playing(engine_)) {
        first_play_ = false;
        card_ = true;
        card_left_ = kFirstCardSeconds;
        std::string error;
        say(settings_.set_controls_seen(&error), error);
    }
    if (card_left_ > 0) {
        card_left_ -= engine::ticks_to_seconds(dt);
        if (card_left_ <= 0) card_ = false;
    }
    const bool drew = present(engine::ticks_to_seconds(dt), idle_);
    if (const auto answer = video_.take_answer(); answer && recorder_) recorder_->answered(*answer);
    if (!options_.screenshots.empty() && !screenshots_due(false)) return false;
    // A browser times the frames itself, and keeps the last picture while none is drawn.
    if (frames_paced_outside()) return true;
    if (!drew && idle_) {
        // Nothing on screen changed: sleep until an event or the game's next due moment.
        StillState still;
        still.free_running = true;
        still.events = events_ > 0 || !in.presses.empty() || !in.menu.empty();
        still.held = pace_.hurried(engine_) || input_.fast_held(SDL_GetTicks()) || pad_.fast_held();
        still.video = video_.open();
        still.same_picture = true;
        still.due_in = StillFrame::due_in(engine_, dt > 0 && runs > 0);
        if (const double wait = StillFrame::wait(still); wait > 0) {
            SDL_WaitEventTimeout(nullptr, static_cast<int>(wait * 1000) + 1);
            return true;
        }
    }
    // Undrawn and due at once, the frame still waits its turn below.
    if (drew || !idle_) window_.swap();
    if (soak_) {
        // Real time only measures how long the soak goes on.
        const double real_seconds = static_cast<double>(SDL_GetTicks64() - started_) / 1000;
        const bool done = real_seconds >= options_.soak_seconds;
        if (real_seconds >= next_report_ || done) {
            soak_->report(std::cout, real_seconds);
            next_report_ += kSoakReport;
        }
        if (done) {
            std::cout << "soak: survived" << std::endl;
            return false;
        }
        return true; // as fast as frames come
    }
    // Screenshots at game times, as they come; a driven loop too.
    if (!options_.screenshots.empty() || options_.drive) return true;
    const double took = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
    double wait = pacer_.wait_after(took);
    // A recorded session's frames are 1/60 s of game time each: they take as long to play.
    if (recorder_) wait = std::max(wait, 1.0 / 60 - took);
    if (wait > 0) SDL_Delay(static_cast<Uint32>(wait * 1000));
    return true;
}

int DesktopApp::finish() {
    if (recorder_) {
        std::string error;
        if (recorder_->write(options_.record, &error))
            std::cout << "prankhouse: recorded the session to " << options_.record << "\n";
        else {
            std::cerr << "prankhouse: " << error << "\n";
            status_ = kPlayBadInput;
        }
    }
    return status_;
}

int DesktopApp::run_script(const app::Script& script, std::ostream& out) {
    bool open = true;
    const app::FrameHook hook = [&](engine::Engine&) {
        open = handle_events(false);
        present(engine::ticks_to_seconds(kScriptFrame));
        const bool more = options_.screenshots.empty() || screenshots_due(false);
        window_.swap();
        return open && more;
    };
    const app::ScriptResult r = app::run_script(engine_, script, 60, hook);
    if (!r.passed) {
        out << script.file << ":" << r.line << ": " << r.message << std::endl;
        status_ = kPlayScriptFailed;
    }
    if (!r.stopped && !options_.screenshots.empty()) {
        present(0);
        screenshots_due(true);
    }
    return status_;
}

} // namespace desktop
