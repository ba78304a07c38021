#include "app/session/DataFolder.h"

#include <filesystem>
#include <system_error>

namespace app {

std::string executable_path() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.string();
}

std::string data_dir_beside(const std::string& executable) {
    const std::filesystem::path prefix =
        std::filesystem::path(executable).lexically_normal().parent_path().parent_path();
    return (prefix / "share" / "prankhouse").string();
}

} // namespace app
