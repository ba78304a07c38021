#include "app/desktop/window/LinkOpener.h"

#include <algorithm>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace desktop {

LinkOpener::~LinkOpener() {
    // No waiting: xdg-open may run the browser itself. Once we exit, init adopts the rest.
    reap();
}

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
