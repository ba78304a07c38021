#include "app/desktop/window/LinkOpener.h"

#include "engine/platform/Settings.h"

#include <algorithm>
#include <spawn.h>
#include <sys/wait.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

extern char** environ;

namespace desktop {

#ifdef __EMSCRIPTEN__
// In the browser a page opens in a new tab, never in the game's; no address but a web page's.
// A blocked pop-up cannot be told apart from an opened one (noopener answers null for both).
bool LinkOpener::open(const std::string& address) {
    if (!engine::web_address(address)) {
        failed_.push_back(address);
        return false;
    }
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener,noreferrer'); }, address.c_str());
    return true;
}
#endif

LinkOpener::~LinkOpener() {
    // No waiting: xdg-open may run the browser itself. Once we exit, init adopts the rest.
    reap();
}

#ifndef __EMSCRIPTEN__

bool LinkOpener::open(const std::string& address) {
    reap();
    std::string program = program_, arg = address;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        failed_.push_back(address);
        return false;
    }
    running_.push_back({pid, address});
    return true;
}

#endif

void LinkOpener::wait() {
    for (const Running& r : running_) {
        int status = 0;
        if (waitpid(r.pid, &status, 0) == r.pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
            failed_.push_back(r.address);
    }
    running_.clear();
}

std::size_t LinkOpener::reap() {
    std::erase_if(running_, [this](const Running& r) {
        int status = 0;
        const pid_t done = waitpid(r.pid, &status, WNOHANG);
        if (done == 0) return false;
        if (done != r.pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            failed_.push_back(r.address);
        return true;
    });
    return running_.size();
}

} // namespace desktop
