#include "platform/ProgramFolder.h"

#include <system_error>

std::filesystem::path ProgramFolder()
{
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty() || !exe.has_parent_path()) {
        return {};
    }
    // A trailing empty element makes the path end in "/".
    return exe.parent_path() / "";
}
