/*
 * Carries the window's settings between a JSON file and memory. Loading starts from the defaults,
 * takes over each field of the right type and ends in clamped(), which holds the ranges, so one
 * bad field does not cost the others. Saving writes a neighbouring file and renames it over the
 * old one. Both report through an optional error string; an empty path loads as plain defaults but
 * fails to save.
 */
#include "app/desktop/session/WindowSettings.h"

#include "app/desktop/window/Window.h"
#include "engine/core/JsonMessage.h"
#include "engine/platform/StorageSync.h"
#include "engine/platform/TextFile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

namespace desktop {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// What a file set aside whole gives.
constexpr const char* kAllDefaults = "; using the defaults";

// Written by the game itself; anything much larger is not ours.
constexpr std::size_t kMaxSettingsBytes = std::size_t{1} << 20;

// Unset and empty variables both give "", so callers need only test for empty.
std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

std::string shown(bool v) {
    return v ? "true" : "false";
}
std::string shown(int v) {
    return std::to_string(v);
}
// JSON's own form keeps the note short: 1.0f shows as 1.0, where std::to_string would give
// 1.000000.
std::string shown(float v) {
    return Json(v).dump();
}
// Dumped as JSON for its quotes, so an empty default still shows as "" in the note.
std::string shown(const std::string& v) {
    return Json(v).dump();
}

// A field of the right type, or the default, noting what was wrong and what was used.
template <class T> T read(const Json& root, const char* key, T fallback, std::string& problems) {
    // An absent key is no problem and adds no note; only a value of the wrong type does.
    if (!root.contains(key)) return fallback;
    const Json& v = root[key];
    if constexpr (std::is_same_v<T, std::string>) {
        if (v.is_string()) return v.get<std::string>();
    } else if constexpr (std::is_same_v<T, bool>) {
        if (v.is_boolean()) return v.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        // Clamped while still 64 bits wide, so the cast to int cannot wrap: 5000000000 becomes
        // 1048576 here, and clamped() then brings a width down to 16384. A value written as 1280.0
        // is not an integer to JSON and takes the fallback.
        if (v.is_number_integer())
            return static_cast<T>(std::clamp<std::int64_t>(v.get<std::int64_t>(), -1, 1 << 20));
    } else {
        if (v.is_number()) return v.get<T>();
    }
    problems += std::string(problems.empty() ? "" : "; ") + key + " has the wrong type, used " +
                shown(fallback);
    return fallback;
}

} // namespace

std::string WindowSettings::default_path() {
    // The XDG rules say a relative XDG_CONFIG_HOME is invalid and must be ignored.
    if (std::string config = env("XDG_CONFIG_HOME"); !config.empty() && config.front() == '/')
        return (fs::path(config) / "prankhouse" / "settings.json").string();
    // Also reached when XDG_CONFIG_HOME is set but relative.
    if (std::string home = env("HOME"); !home.empty())
        return (fs::path(home) / ".config" / "prankhouse" / "settings.json").string();
    return "";
}

WindowSettings WindowSettings::load(const std::string& path, std::string* error) {
    WindowSettings s;
    if (path.empty()) return s;
    const auto file = engine::read_text_file(path, kMaxSettingsBytes);
    switch (file.status) {
    case engine::TextFile::Status::Read:
        break;
    case engine::TextFile::Status::Missing:
    case engine::TextFile::Status::Unreadable:
        return s;
    case engine::TextFile::Status::Folder:
    case engine::TextFile::Status::NotAFile:
        if (error) *error = path + ": is not a regular file" + kAllDefaults;
        return s;
    case engine::TextFile::Status::TooLarge:
        if (error)
            *error = path + ": is larger than 1 MiB; the settings are a short text" + kAllDefaults;
        return s;
    }
    Json root;
    try {
        root = Json::parse(file.text);
    } catch (const Json::exception& e) {
        // Also a number too large for a double, which nlohmann reports as out of range.
        if (error) *error = path + ": " + engine::json_message(e) + kAllDefaults;
        return s;
    }
    if (!root.is_object()) {
        if (error) *error = path + ": must be an object" + kAllDefaults;
        return s;
    }
    std::string problems;
    // Each fallback is the field's present value, still the default at this point.
    s.master_volume = read(root, "master_volume", s.master_volume, problems);
    s.mouse_sensitivity = read(root, "mouse_sensitivity", s.mouse_sensitivity, problems);
    s.invert_look = read(root, "invert_look", s.invert_look, problems);
    s.fullscreen = read(root, "fullscreen", s.fullscreen, problems);
    s.width = read(root, "width", s.width, problems);
    s.height = read(root, "height", s.height, problems);
    s.controls_seen = read(root, "controls_seen", s.controls_seen, problems);
    s.language = read(root, "language", s.language, problems);
    // Unlike the errors above, this one comes with settings that are partly the file's: the good
    // fields are kept.
    if (!problems.empty() && error) *error = path + ": " + problems;
    return s.clamped();
}

WindowSettings WindowSettings::clamped() const {
    const WindowSettings defaults;
    WindowSettings s = *this;
    // The finite test comes first because std::clamp passes NaN through and would turn infinity
    // into a limit; both give the default instead. A finite 7 for the sensitivity becomes 4.
    const auto in = [](float v, float fallback, float lo, float hi) {
        return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
    };
    s.master_volume = in(s.master_volume, defaults.master_volume, 0.0f, 1.0f);
    s.mouse_sensitivity =
        in(s.mouse_sensitivity, defaults.mouse_sensitivity, kMinSensitivity, kMaxSensitivity);
    s.width = std::clamp(s.width, Window::kMinWidth, kMaxSide);
    s.height = std::clamp(s.height, Window::kMinHeight, kMaxSide);
    // Comparing with a std::string compares the text, not the pointers. An unlisted language such
    // as "de" becomes "", the device's language.
    if (std::find(std::begin(kLanguages), std::end(kLanguages), s.language) == std::end(kLanguages))
        s.language.clear();
    return s;
}

bool WindowSettings::save(const std::string& path, std::string* error) const {
    if (path.empty()) {
        if (error) *error = "no place for the window's settings (neither XDG_CONFIG_HOME nor HOME)";
        return false;
    }
    const Json root = {{"master_volume", master_volume},
                       {"mouse_sensitivity", mouse_sensitivity},
                       {"invert_look", invert_look},
                       {"fullscreen", fullscreen},
                       {"width", width},
                       {"height", height},
                       {"controls_seen", controls_seen},
                       {"language", language}};
    std::error_code ec;
    // A failure here is not reported at once: without the folder the temporary file cannot open,
    // and the flush below fails.
    fs::create_directories(fs::path(path).parent_path(), ec);
    const std::string temporary = path + ".new";
    {
        // The enclosing block closes the stream before the rename. A failed open or write leaves
        // the stream failed, so the one check after the flush covers them all.
        std::ofstream out(temporary, std::ios::trunc);
        out << root.dump(2) << "\n";
        if (!out.flush()) {
            if (error) *error = "cannot write " + temporary;
            return false;
        }
    }
    // The temporary file lies in the same folder, so the move stays on one filesystem and the old
    // settings stay in place until it succeeds.
    fs::rename(temporary, path, ec);
    if (ec) {
        if (error) *error = "cannot replace " + path + ": " + ec.message();
        // Reuses ec, so the rename's message has to be taken before this.
        fs::remove(temporary, ec);
        return false;
    }
    engine::storage_written();
    return true;
}

} // namespace desktop
