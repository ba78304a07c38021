// Linked into the sanitizer build only: leaks inside system libraries the game does not own
// are not its to report. libdbus keeps for good what SDL's video start-up allocates when
// the display named does not answer.
#include <dlfcn.h>
#include <link.h>

#include <cstring>

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

namespace {

bool is_gl_driver(void* handle) {
    link_map* map = nullptr;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name) return false;
    return std::strstr(map->l_name, "_dri.so") || std::strstr(map->l_name, "libgallium");
}

} // namespace

// The GL stack unloads Mesa's DRI driver (llvmpipe's swrast_dri.so; libgallium in later Mesas)
// when the window closes, before the leak check at exit: what the driver keeps for its screen
// is then reachable from nothing and reported, under no name a suppression could match. Kept
// loaded, it stays reachable from the driver. Every other library unloads as ever.
extern "C" int dlclose(void* handle) {
    using Close = int (*)(void*);
    static const auto real = reinterpret_cast<Close>(dlsym(RTLD_NEXT, "dlclose"));
    if (is_gl_driver(handle)) return 0;
    return real ? real(handle) : -1;
}
