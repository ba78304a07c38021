// The window's own settings, kept apart from the game's profile in
// $XDG_CONFIG_HOME/prankhouse/settings.json (~/.config/prankhouse/settings.json): master,
// music and effects volumes, brightness, mouse sensitivity, inverted look, fullscreen, window size,
// the language of the words shown, whether the controls were shown once, and the drawing's
// quality. A missing file is the defaults; a broken one is reported in a line and the defaults
// used, a field of the wrong type in a line naming it and the default used for it; the file is
// only replaced when the player changes a setting. Numbers out of range are brought into it, and
// a size from the file into the
// display's (by the window).
#pragma once

#include <optional>
#include <string>

namespace desktop {

struct WindowSettings {
    float master_volume = 1.0f;     // 0..1
    float music_volume = 1.0f;      // 0..1, times the master: the music loops
    float effects_volume = 1.0f;    // 0..1, times the master: every other sound
    float brightness = 1.0f;        // kMinBrightness..kMaxBrightness, times the view's exposure
    float mouse_sensitivity = 1.0f; // 0.2..4, times the base turn per pixel
    bool invert_look = false;
    bool fullscreen = false;
    int width = 1280, height = 720;
    bool controls_seen = false;
    // The words shown: "" the device's language, else one of kLanguages.
    std::string language;
    // The drawing's quality, a RenderQuality's name; "" not chosen yet: the first session
    // measures its frames and chooses.
    std::string quality;

    static constexpr const char* kLanguages[] = {"en", "fr"};

    static constexpr float kMinSensitivity = 0.2f, kMaxSensitivity = 4.0f;
    static constexpr float kMinBrightness = 0.5f, kMaxBrightness = 1.5f;
    static constexpr int kMaxSide = 16384;

    // The same, each number brought into its range (one that is no number: its default).
    WindowSettings clamped() const;

    // The file's place; empty when neither XDG_CONFIG_HOME nor HOME says.
    static std::string default_path();
    // The settings in the file (defaults when it is missing); `error` says what was wrong.
    static WindowSettings load(const std::string& path, std::string* error = nullptr);
    // Written whole to a temporary file beside it, then moved over it.
    bool save(const std::string& path, std::string* error = nullptr) const;
};

} // namespace desktop
