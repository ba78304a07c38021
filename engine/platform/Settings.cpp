#include "engine/platform/Settings.h"

#include "engine/core/JsonMessage.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {

namespace {

// The desktop hands an address to the system's opener, which also runs programs and opens
// files: only a web page's address, whole and without spaces, goes there.
bool web_address(const std::string& a) {
    std::string scheme = a.substr(0, a.find(':'));
    for (char& c : scheme)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::size_t rest = scheme.size() + 3;
    if ((scheme != "http" && scheme != "https") || a.compare(scheme.size(), 3, "://") != 0 ||
        a.size() <= rest)
        return false;
    return std::none_of(a.begin(), a.end(),
                        [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; });
}

} // namespace

Settings read_settings(const std::string& file) {
    // A pipe or a device in its place would be read for ever, and every command reads it.
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (std::filesystem::exists(status)) {
        if (!std::filesystem::is_regular_file(status))
            throw SettingsError(file + ": is not a regular file");
        if (std::filesystem::file_size(file, ec) > (std::uintmax_t{1} << 20))
            throw SettingsError(file + ": is larger than 1 MiB; the settings are a short text");
    }
    std::ifstream in(file);
    if (!in) return {};
    std::stringstream text;
    text << in.rdbuf();
    using Json = nlohmann::json;
    Json root;
    try {
        root = Json::parse(text.str(), nullptr, true, /*ignore_comments=*/true);
    } catch (const Json::exception& e) {
        throw SettingsError(file + ": " + json_message(e));
    }
    const auto broken = [&](const std::string& where, const std::string& what) {
        return SettingsError(file + ": " + where + ": " + what);
    };
    if (!root.is_object()) throw broken("the top", "must be an object");
    Settings settings;
    if (!root.contains("links")) return settings;
    const Json& links = root["links"];
    if (!links.is_object()) throw broken("links", "must be an object of names and addresses");
    for (auto& [name, address] : links.items()) {
        if (!address.is_string()) throw broken("links." + name, "must be a string");
        const std::string value = address.get<std::string>();
        if (!value.empty() && !web_address(value))
            throw broken("links." + name, "must be an http:// or https:// address");
        settings.links.emplace(name, value);
    }
    return settings;
}

} // namespace engine
