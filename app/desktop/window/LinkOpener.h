// Opens an address in the desktop's browser: `xdg-open ADDRESS` started directly with an
// argument vector (no shell to misread the address), its exit collected later.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace desktop {

class LinkOpener {
public:
    explicit LinkOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
    LinkOpener(const LinkOpener&) = delete;
    LinkOpener& operator=(const LinkOpener&) = delete;
    ~LinkOpener();

    // False when the opener could not be started.
    bool open(const std::string& address);
    // Collects the openers that have ended; returns how many still run.
    std::size_t reap();
    // Waits for every opener to end.
    void wait();

private:
    std::string program_;
    std::vector<pid_t> running_;
};

} // namespace desktop
