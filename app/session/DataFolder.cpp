#include "app/session/DataFolder.h"

#include <filesystem>
#include <system_error>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace app {

#ifdef __EMSCRIPTEN__
// Under node the program is the .js file node was handed, not node itself. In a browser it is
// the page's: its data package lies under /prankhouse/share/prankhouse.
std::string executable_path() {
    return emscripten_run_script_string(
        "typeof process === 'object' && process.argv && process.argv[1] ? "
        "require('path').resolve(process.argv[1]) : "
        "typeof window === 'object' ? '/prankhouse/bin/prankhouse' : ''");
}
#else
std::string executable_path() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.string();
}
#endif

std::string data_dir_beside(const std::string& executable) {
    const std::filesystem::path prefix =
        std::filesystem::path(executable).lexically_normal().parent_path().parent_path();
    return (prefix / "share" / "prankhouse").string();
}

} // namespace app
