/*
 * Starts a program with an edited copy of this process's environment, waits for it and returns its
 * exit status with what it printed. Output goes to a temporary log file that is read after the
 * program ends, so there is no pipe that could fill up and block it.
 */
#include "ProgramRun.h"

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace desktop_testing {

bool on_path(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    // Empty PATH entries are skipped, not taken as the current directory.
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    return false;
}

ProgramResult run_program(const std::vector<std::string>& argv,
                          const std::vector<std::string>& unset,
                          const std::vector<std::string>& set) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool drop = false;
        // Matching up to the equals sign keeps a name such as HOME from also dropping HOMEPAGE.
        for (const std::string& name : unset)
            drop = drop || entry.rfind(name + "=", 0) == 0;
        if (!drop) env.push_back(entry);
    }
    env.insert(env.end(), set.begin(), set.end());
    // These hold pointers into `env` and `copy`, so neither may change once they are filled. Both
    // lists end with the null that posix_spawnp needs.
    std::vector<char*> envp, args;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> copy = argv;
    for (std::string& a : copy)
        args.push_back(a.data());
    args.push_back(nullptr);

    const auto log = std::filesystem::temp_directory_path() /
                     ("prankhouse-desktop-test-" + std::to_string(getpid()) + ".log");
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The actions run in the order they are added: standard output must already point at the log
    // for errors to land there too.
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    ProgramResult r;
    if (posix_spawnp(&pid, args[0], &files, nullptr, args.data(), envp.data()) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        if (WIFEXITED(status)) r.status = WEXITSTATUS(status);
    }
    posix_spawn_file_actions_destroy(&files);
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    r.output = text.str();
    std::filesystem::remove(log);
    return r;
}

} // namespace desktop_testing
