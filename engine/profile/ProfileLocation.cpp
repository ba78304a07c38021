#include "engine/profile/ProfileLocation.h"

#include "engine/profile/ProfileStore.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace engine {

namespace {

std::string env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string home_directory() {
    if (std::string home = env("HOME"); !home.empty()) return home;
    // Services and some sandboxes run without HOME; the password database still knows.
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && *entry->pw_dir) {
        return entry->pw_dir;
    }
    throw ProfileError("cannot find a home directory for the profile: set PRANKHOUSE_PROFILE "
                       "or pass --profile FILE");
}

} // namespace

std::string default_profile_path() {
    if (std::string path = env("PRANKHOUSE_PROFILE"); !path.empty()) return path;
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    if (std::string data = env("XDG_DATA_HOME"); !data.empty() && data.front() == '/') {
        return data + "/prankhouse/profile.db";
    }
    return home_directory() + "/.local/share/prankhouse/profile.db";
}

} // namespace engine
