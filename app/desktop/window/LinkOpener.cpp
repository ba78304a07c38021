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
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
    running_.push_back(pid);
    return true;
}

void LinkOpener::wait() {
    for (pid_t pid : running_)
        waitpid(pid, nullptr, 0);
    running_.clear();
}

std::size_t LinkOpener::reap() {
    std::erase_if(running_, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
    return running_.size();
}

} // namespace desktop
