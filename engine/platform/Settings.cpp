#include "engine/platform/Settings.h"

#include "engine/core/JsonMessage.h"
#include "engine/platform/TextFile.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

namespace engine {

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

Settings read_settings(const std::string& file) {
    // A pipe or a device in its place would be read for ever, and every command reads it.
    const TextFile text = read_text_file(file, std::size_t{1} << 20);
    switch (text.status) {
    case TextFile::Status::Read:
        break;
    case TextFile::Status::Missing:
    case TextFile::Status::Unreadable:
        return {};
    case TextFile::Status::Folder:
    case TextFile::Status::NotAFile:
        throw SettingsError(file + ": is not a regular file");
    case TextFile::Status::TooLarge:
        throw SettingsError(file + ": is larger than 1 MiB; the settings are a short text");
    }
    using Json = nlohmann::json;
    Json root;
    try {
        root = Json::parse(text.text, nullptr, true, /*ignore_comments=*/true);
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
