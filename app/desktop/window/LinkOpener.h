// Opens an address in the desktop's browser: `xdg-open ADDRESS` started directly with an
// argument vector (no shell to misread the address), its exit collected later. An address
// whose opener could not start, or ended in failure (no browser), is kept for the window to
// say so on screen.
#pragma once

#include <string>
#include <sys/types.h>
#include <utility>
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
    // The addresses that opened no page since the last call.
    std::vector<std::string> take_failed() { return std::exchange(failed_, {}); }

private:
    struct Running {
        pid_t pid;
        std::string address;
    };
    std::string program_;
    std::vector<Running> running_;
    std::vector<std::string> failed_;
};

} // namespace desktop
