// Runs the prankhouse binary (or xvfb-run around it) as a player would start it, with its
// own environment, and collects what it printed.
#pragma once

#include <string>
#include <vector>

namespace desktop_testing {

struct ProgramResult {
    int status = -1; // exit status; -1 when it could not start or was killed
    std::string output;
};

// `unset`: environment variables to leave out; `set`: NAME=VALUE ones to add.
ProgramResult run_program(const std::vector<std::string>& argv,
                          const std::vector<std::string>& unset = {},
                          const std::vector<std::string>& set = {});

// Whether a program is on the PATH.
bool on_path(const std::string& program);

} // namespace desktop_testing
