// The game in a window: the frame loop (real frame time, or a script's fixed frames), the
// player's input, the drawing of the scene and its user interface, sound, the rewarded
// video overlay and the level list, and screenshots.
#pragma once

#include "app/desktop/audio/AudioMixer.h"
#include "app/desktop/audio/SpatialAudio.h"
#include "app/desktop/input/InputMapper.h"
#include "app/desktop/input/PadMapper.h"
#include "app/desktop/input/PlayControls.h"
#include "app/desktop/input/PointerFeed.h"
#include "app/desktop/pages/Catalogue.h"
#include "app/desktop/pages/ScreenNotice.h"
#include "app/desktop/pages/SettingsPage.h"
#include "app/desktop/pages/VideoOverlay.h"
#include "app/desktop/render/SceneRenderer.h"
#include "app/desktop/session/GamePace.h"
#include "app/desktop/session/SessionRecorder.h"
#include "app/desktop/session/SoundSwitch.h"
#include "app/desktop/session/WindowSettings.h"
#include "app/desktop/window/AudioDevice.h"
#include "app/desktop/window/FramePacer.h"
#include "app/desktop/window/LinkOpener.h"
#include "app/desktop/window/PlayOptions.h"
#include "app/desktop/window/PokeSound.h"
#include "app/desktop/window/SoakDriver.h"
#include "app/desktop/window/Window.h"
#include "app/playtest/PlaytestScript.h"
#include "app/session/FrameDriver.h"

#include <memory>
#include <optional>
#include <ostream>

struct ImFont;

namespace desktop {

class DesktopApp {
public:
    // Opens the window; throws WindowError when it cannot.
    DesktopApp(engine::Engine& engine, const PlayOptions& options);
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;
    ~DesktopApp();

    // Play until the window closes (or the last screenshot is taken).
    int run();
    // The same in turns, for a loop that the browser drives: start, then frames until one
    // returns false, then finish, which says the exit status.
    void start();
    bool frame();
    int finish();
    // Drive the window with a script; prints a failure as the playtest runner does.
    int run_script(const app::Script& script, std::ostream& out);

    // One drawn frame of the engine's current state; `seconds` of real time went by. With
    // `may_skip`, a picture the same as the last drawn one is not drawn again: false then.
    bool present(double seconds, bool may_skip = false);
    const RenderStats& stats() const { return renderer_->stats(); }

private:
    bool handle_events(bool player_input); // false once the window is closed
    // Takes the screenshots due by now; false once there are none left to take.
    bool screenshots_due(bool at_end);
    // The teacher's attention over the view: a red edge while she chases, the caught moment.
    void draw_alert(glm::vec2 window);
    // The pace: "x8" while hurried, "Paused" while a cut scene is held still.
    void draw_pace(const CanvasLayout& canvas);

    // The pause panel's pages of the window's own, and the controls card over play.
    enum class Page { none, controls, settings };
    void draw_pages(const CanvasLayout& canvas);
    // Leaving the settings page writes what changed on it.
    void show_page(Page page);
    void say(bool ok, const std::string& error) const;
    // The game controller in use, for the controls card; empty without one.
    std::string pad_name() const { return pad_.name(); }
    // The pad's sticks and buttons added to the frame's input.
    void merge_pad(FrameInput& in, double seconds);

    engine::Engine& engine_;
    PlayOptions options_;
    // Only a player's own sessions read and write them: scripts and screenshots never do.
    bool keep_settings_;
    std::string settings_path_;
    SettingsPage settings_;
    Window window_;
    std::unique_ptr<SceneRenderer> renderer_;
    std::unique_ptr<SpatialAudio> sound_;
    AudioMixer mixer_; // where OpenAL finds no device: SDL's output, unplaced
    std::unique_ptr<AudioDevice> audio_;
    InputMapper input_;
    PadMapper pad_;
    bool pads_ = false;
    PointerFeed pointer_;
    PlayControls controls_;
    VideoOverlay video_;
    LinkOpener links_;
    ScreenNotice notice_; // a page that did not open, a hint not bought: said on screen
    ImFont* font_ = nullptr;
    std::size_t shots_taken_ = 0;
    bool focused_ = true;
    int events_ = 0;                    // window events taken by the last handle_events
    std::uint64_t drawn_signature_ = 0; // the overlays as last drawn
    Page page_ = Page::none;
    bool focus_page_ = false; // the settings page just opened takes the keys' focus
    bool card_ = false;       // the controls card over play
    double card_left_ = 0;    // seconds before the first-play card goes by itself
    bool first_play_ = false; // the card is still to be shown for the first time
    int status_ = kPlayOk;
    std::optional<SoakDriver> soak_;
    SoundSwitch sound_switch_;
    PokeSound pokes_;
    Catalogue words_; // the words shown, in the player's language
    GamePace pace_;
    // The frame loop's own, between frames.
    bool fixed_ = false; // fixed frame times: screenshots, a recording, a soak
    bool idle_ = false;  // a still panel is not drawn again
    Uint64 started_ = 0, last_ = 0;
    double next_report_ = 0;
    std::optional<SessionRecorder> recorder_;
    app::FixedFrames frames_{60}; // as a script's
    FramePacer pacer_;
};

} // namespace desktop
