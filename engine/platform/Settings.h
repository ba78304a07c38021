// The game's settings that are not scenes (settings.json in the scenes folder): the
// addresses of the external pages, by name. Read once when the engine starts.
#pragma once

#include <map>
#include <stdexcept>
#include <string>

namespace engine {

class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Settings {
    std::map<std::string, std::string, std::less<>> links; // "promoted_game" -> address
};

// A web page's address: http or https, "://" and more, no spaces or control characters. The
// only addresses the settings take, and the only ones a link opens.
bool web_address(const std::string& address);

// A missing file is no settings; a broken one is an error naming the file and the place.
Settings read_settings(const std::string& file);

} // namespace engine
