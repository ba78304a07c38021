// The run's own lines: "mode 1 level 2: walk to /Levels/M1L2/saltTrah (11.2 m)".
#pragma once

#include <cstdio>
#include <ostream>
#include <string>

namespace app {

// Writes the run's progress lines to a borrowed stream, which must outlive it. The prefix set by
// the latest level() call heads each say() line, while plain() leaves it out; before the first
// level() call that prefix is empty. Each line is flushed as it is written.
class Narrator {
public:
    explicit Narrator(std::ostream& out) : out_(out) {}
    void level(int mode, int level) {
        prefix_ = "mode " + std::to_string(mode) + " level " + std::to_string(level);
    }
    const std::string& prefix() const { return prefix_; }
    void say(const std::string& line) const { out_ << prefix_ << ": " << line << std::endl; }
    void plain(const std::string& line) const { out_ << line << std::endl; }

private:
    std::ostream& out_;
    std::string prefix_;
};

// "11.2 m"
inline std::string metres(float d) {
    // Rounds to one decimal: 11.24 gives "11.2 m".
    char s[32];
    std::snprintf(s, sizeof s, "%.1f m", static_cast<double>(d));
    return s;
}

} // namespace app
