// `prankhouse run`: plays *.play scripts headless, frame by frame, and checks them.
#pragma once

#include "app/Session.h"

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

} // namespace app
