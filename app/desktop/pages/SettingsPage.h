// The window's Settings page as a player changes it: the settings it shows, kept in range,
// handed at once to what they steer (the look's speed and direction, the volumes, the
// view's brightness, the window's mode and size), and written to their file when the page closes
// after a change, so a slider dragged across writes once. SettingsPageView draws it.
#pragma once

#include "app/desktop/session/WindowSettings.h"

#include <functional>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace desktop {

class AudioMixer;
class InputMapper;
class PadMapper;
class SpatialAudio;

class SettingsPage {
public:
    // What the settings steer, all owned beside the page; one left null is skipped (no
    // sound here, or a test).
    struct Targets {
        InputMapper* input = nullptr;
        PadMapper* pad = nullptr;
        AudioMixer* mixer = nullptr;
        SpatialAudio* sound = nullptr;
        // The window's mode, and the size it has when not fullscreen.
        std::function<void(bool fullscreen, glm::ivec2 size)> window;
        // The language of the words shown ("" the device's).
        std::function<void(const std::string& language)> language;
        // The drawing's quality, by its name.
        std::function<void(const std::string& quality)> quality = nullptr;
        // The view's brightness, times its exposure.
        std::function<void(float brightness)> brightness;
    };
    // The window sizes the page can offer; it offers those that fit the display.
    static constexpr glm::ivec2 kSizes[] = {{960, 540}, {1280, 720}, {1600, 900}, {1920, 1080}};
    // The display the window is on (its usable size); unknown, every size is offered.
    void set_display(glm::ivec2 size) { display_ = size; }
    // The sizes that fit the display; at least the smallest.
    std::vector<glm::ivec2> offered_sizes() const;

    // An empty `path` is never written (scripted and screenshot runs).
    SettingsPage(const WindowSettings& settings, std::string path);

    const WindowSettings& settings() const { return settings_; }
    // The look and the sound get the settings now, and every change from here on.
    void steer(Targets targets);

    void set_master_volume(float volume);
    void set_music_volume(float volume);
    void set_effects_volume(float volume);
    void set_brightness(float brightness);
    void set_mouse_sensitivity(float sensitivity);
    void set_invert_look(bool on);
    void set_fullscreen(bool on);
    void set_window_size(glm::ivec2 size);
    // "" for the device's language.
    void set_language(const std::string& language);
    // A RenderQuality's name; any other is ignored.
    void set_quality(const std::string& quality);
    // The quality the first session's measure chose: kept at once.
    bool set_measured_quality(const std::string& quality, std::string* error = nullptr);
    // The controls card was shown: kept at once, whether or not the page is ever opened.
    bool set_controls_seen(std::string* error = nullptr);

    // Something changed that the file does not hold yet.
    bool unsaved() const { return unsaved_; }
    // The page closed, or the window: the file is written when something changed.
    bool close(std::string* error = nullptr);

private:
    void set_clamped(float WindowSettings::*field, float value);
    void steer_look_and_sound() const;
    void steer_window() const;
    bool write(std::string* error);

    WindowSettings settings_;
    std::string path_;
    Targets targets_;
    bool unsaved_ = false;
    glm::ivec2 display_ = {0, 0};
};

} // namespace desktop
