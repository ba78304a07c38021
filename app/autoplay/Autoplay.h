// `prankhouse autoplay`: plays levels headless from the instruction panel to the level
// end, as a player would, and says how each went.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

namespace engine {
class Engine;
} // namespace engine

namespace app {

// How `--from-menu` opens one locked level early, besides finishing the one before.
enum class OpenBy { none, videos, stars };

struct AutoplayOptions {
    int mode = 0;  // 0: every mode, one after the other
    int level = 0; // 0: every level of the mode
    std::uint64_t seed = 1;
    std::string profile_path; // empty: a fresh profile in memory
    int fps = 60;
    bool verbose = false;   // the game's log lines too
    std::string scenes_dir; // empty: default_scenes_dir()
    bool from_menu = false; // the whole road from the main menu, every level with a walkthrough
    OpenBy open_by = OpenBy::none;
};

// The session both roads play in: class-level fields reset, the engine made from the
// options, the game's log lines on `out` when verbose. Null, the reason on `err`, when it
// cannot start.
std::unique_ptr<engine::Engine> autoplay_engine(const AutoplayOptions& options, std::ostream& out,
                                                std::ostream& err);

// Exit status: 0 every level won, 1 a level lost, 2 bad options or walkthroughs.
int run_autoplay(const AutoplayOptions& options, std::ostream& out, std::ostream& err);

} // namespace app
