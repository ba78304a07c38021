// Linked into the sanitizer build only: leaks inside system libraries the game does not own
// are not its to report. libdbus keeps for good what SDL's video start-up allocates when
// the display named does not answer.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
