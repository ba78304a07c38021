// The engine's log: diagnostic lines of the game, stamped with unscaled time.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Log {
public:
    struct Line {
        double seconds; // unscaled time since the run began
        std::string text;
    };
    using Sink = std::function<void(const Line&)>;

    void write(std::string text);
    void set_sink(Sink sink) { sink_ = std::move(sink); }
    // Lines are kept only when someone reads them back (the playtest runner).
    void keep_lines(bool on) { keep_ = on; }
    const std::vector<Line>& lines() const { return lines_; }
    void forget() { lines_.clear(); }

    void set_clock(std::function<double()> now) { now_ = std::move(now); }

private:
    std::function<double()> now_;
    Sink sink_;
    bool keep_ = false;
    std::vector<Line> lines_;
};

} // namespace engine
