/*
 * Keeps a working copy of the window settings and passes on each accepted change. A setter returns
 * early when nothing differs; otherwise it stores the value, marks it unsaved and calls the
 * targets concerned. The file is written from close(), set_measured_quality() and
 * set_controls_seen(), all through write(). Until steer() has been called the targets are empty
 * and changes are only stored.
 */
#include "app/desktop/pages/SettingsPage.h"

#include "app/desktop/audio/AudioMixer.h"
#include "app/desktop/audio/SpatialAudio.h"
#include "app/desktop/input/InputMapper.h"
#include "app/desktop/input/PadMapper.h"

#include <algorithm>
#include <cmath>

namespace desktop {

SettingsPage::SettingsPage(const WindowSettings& settings, std::string path)
    : settings_(settings.clamped()), path_(std::move(path)) {}

// The window, language and quality targets are not called here; they first hear from the setter
// that changes them.
void SettingsPage::steer(Targets targets) {
    targets_ = std::move(targets);
    steer_look_and_sound();
}

void SettingsPage::steer_look_and_sound() const {
    if (targets_.input) {
        // Scaled from the mapper's constant, not from its present value, so calling this again
        // does not compound: a sensitivity of 2 gives twice the constant however often it runs.
        targets_.input->mouse_degrees_per_pixel =
            InputMapper::kMouseDegreesPerPixel * settings_.mouse_sensitivity;
        targets_.input->invert_look = settings_.invert_look;
    }
    if (targets_.pad) targets_.pad->invert_look = settings_.invert_look;
    if (targets_.mixer)
        targets_.mixer->set_volumes(settings_.master_volume, settings_.music_volume,
                                    settings_.effects_volume);
    if (targets_.sound)
        targets_.sound->set_volumes(settings_.master_volume, settings_.music_volume,
                                    settings_.effects_volume);
    if (targets_.brightness) targets_.brightness(settings_.brightness);
}

void SettingsPage::steer_window() const {
    if (targets_.window) targets_.window(settings_.fullscreen, {settings_.width, settings_.height});
}

// Each setter goes through the file's own ranges: a typed-in number (ImGui's Ctrl+click)
// can lie anywhere.
void SettingsPage::set_clamped(float WindowSettings::*field, float value) {
    WindowSettings s = settings_;
    s.*field = value;
    s = s.clamped();
    // Compared after clamping, so pushing a value further past a limit it already stands at counts
    // as no change and leaves the file alone.
    if (s.*field == settings_.*field) return;
    settings_ = s;
    unsaved_ = true;
    steer_look_and_sound();
}

void SettingsPage::set_master_volume(float volume) {
    set_clamped(&WindowSettings::master_volume, volume);
}

void SettingsPage::set_music_volume(float volume) {
    set_clamped(&WindowSettings::music_volume, volume);
}

void SettingsPage::set_effects_volume(float volume) {
    set_clamped(&WindowSettings::effects_volume, volume);
}

void SettingsPage::set_brightness(float brightness) {
    set_clamped(&WindowSettings::brightness, brightness);
}

void SettingsPage::set_mouse_sensitivity(float sensitivity) {
    set_clamped(&WindowSettings::mouse_sensitivity, sensitivity);
}

void SettingsPage::set_invert_look(bool on) {
    if (on == settings_.invert_look) return;
    settings_.invert_look = on;
    unsaved_ = true;
    steer_look_and_sound();
}

void SettingsPage::set_fullscreen(bool on) {
    if (on == settings_.fullscreen) return;
    settings_.fullscreen = on;
    unsaved_ = true;
    steer_window();
}

std::vector<glm::ivec2> SettingsPage::offered_sizes() const {
    std::vector<glm::ivec2> out;
    // A display of 1366x768 keeps 960x540 and 1280x720; 1600x900 is too wide for it.
    for (const glm::ivec2 size : kSizes)
        if (display_.x <= 0 || (size.x <= display_.x && size.y <= display_.y)) out.push_back(size);
    // On a display smaller than 960x540 nothing fits; the smallest size is still offered, so the
    // row is not blank and set_window_size() has one to accept.
    if (out.empty()) out.push_back(kSizes[0]);
    return out;
}

void SettingsPage::set_window_size(glm::ivec2 size) {
    const auto offered = offered_sizes();
    // A size not on offer is dropped, not rounded to the nearest one.
    if (std::find(offered.begin(), offered.end(), size) == offered.end()) return;
    WindowSettings s = settings_;
    s.width = size.x;
    s.height = size.y;
    s = s.clamped();
    if (s.width == settings_.width && s.height == settings_.height) return;
    settings_ = s;
    unsaved_ = true;
    steer_window();
}

void SettingsPage::set_language(const std::string& language) {
    WindowSettings s = settings_;
    s.language = language;
    s = s.clamped();
    if (s.language == settings_.language) return;
    settings_ = s;
    unsaved_ = true;
    if (targets_.language) targets_.language(settings_.language);
}

void SettingsPage::set_quality(const std::string& quality) {
    WindowSettings s = settings_;
    s.quality = quality;
    s = s.clamped();
    // An empty name after clamping leaves the quality in force. The language setter has no such
    // test, because empty is a real choice there.
    if (s.quality.empty() || s.quality == settings_.quality) return;
    settings_ = s;
    unsaved_ = true;
    if (targets_.quality) targets_.quality(settings_.quality);
}

// Writes even when set_quality() found nothing new, so the result tells of the file and not of
// whether the quality changed.
bool SettingsPage::set_measured_quality(const std::string& quality, std::string* error) {
    set_quality(quality);
    return write(error);
}

// The whole of the settings is saved, so a slider change still waiting goes out with it.
bool SettingsPage::set_controls_seen(std::string* error) {
    settings_.controls_seen = true;
    return write(error);
}

bool SettingsPage::close(std::string* error) {
    return !unsaved_ || write(error);
}

bool SettingsPage::write(std::string* error) {
    unsaved_ = false; // a file that cannot be written is said once, not every frame
    return path_.empty() || settings_.save(path_, error);
}

} // namespace desktop
