// `prankhouse run`: plays *.play scripts headless, frame by frame, and checks them.
#pragma once

#include "app/playtest/PlaytestScript.h"
#include "app/session/Session.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace app {

struct RunOptions {
    SessionOptions session;
    int fps = 60;
    bool log = false;
};

// Exit status: 0 all passed, 1 a check or command failed, 2 a file could not be parsed.
int run_playtests(const std::vector<std::string>& files, const RunOptions& options,
                  std::ostream& out);

// Runs one parsed script on an engine the caller made, at `fps` frames per second.
// `after_frame` runs after every frame (the desktop window draws there); when it returns
// false the run ends early, counted as passed.
using FrameHook = std::function<bool(engine::Engine&)>;
struct ScriptResult {
    bool passed = true;
    bool stopped = false; // ended early by the hook
    int line = 0;         // of the failure
    std::string message;
};
ScriptResult run_script(engine::Engine& engine, const Script& script, int fps,
                        const FrameHook& after_frame = {});

} // namespace app
