// What `prankhouse play` was asked for.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct SDL_Window;
namespace engine {
class Engine;
} // namespace engine

namespace desktop {

struct PlayOptions {
    std::string profile_path; // empty: the default profile, or a fresh one for a script
    std::string scenes_dir;   // empty: app::default_scenes_dir()
    int width = 1280, height = 720;
    bool size_given = false;    // else the window's settings choose
    bool show_controls = false; // the controls card from the first frame
    std::string record;         // write the session as a playtest to this file
    bool fullscreen = false;
    bool vsync = true;       // scripted and screenshot runs never wait for the display
    int mode = 0, level = 0; // neither given: the main menu; one given: the other is 1
    std::string scene;  // a scene to open by name (`teaser`); empty: the level of mode and level
    std::string script; // a *.play file that drives the window at 60 frames a second
    // The i-th screenshot is taken at the i-th time (seconds of the run); one without a time
    // at the end of the script, or after 2 s without one.
    std::vector<std::string> screenshots;
    std::vector<double> at;
    // Seconds of real time of a seeded storm of input (SoakDriver) at the fixed frame time, on
    // a fresh profile; 0: none.
    double soak_seconds = 0;
    std::uint64_t soak_seed = 1;
    // The window's own loop driven from outside (its tests): called before each frame's
    // events are read, to push a player's into SDL's queue; the loop ends when it returns
    // false. It runs at the fixed frame time, on no settings file, opening no page.
    std::function<bool(engine::Engine&, SDL_Window*)> drive;
    // The game's random numbers: a player's session draws this from the device, a script keeps
    // 1; a recording writes it.
    std::uint64_t seed = 1;
    // Where no window can be opened: play this script headless in the terminal instead.
    std::string fallback_demo;
    // Where no window can be opened: the levels of `mode` play themselves in the terminal.
    bool fallback_autoplay = false;
    // A player's session that cannot start (the profile refused) says why here too, not only
    // on stderr: a message box (SDL's) unless told otherwise.
    std::function<void(const std::string&)> tell_player;
};

// Exit statuses of `prankhouse play`.
inline constexpr int kPlayOk = 0, kPlayScriptFailed = 1, kPlayBadInput = 2, kPlayNoWindow = 3;

} // namespace desktop
