#include "app/DataFolders.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace DataFolders {

std::string UserData()
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return (fs::path(xdg) / "hockey").string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (fs::path(home) / ".local" / "share" / "hockey").string();
    return (fs::current_path() / "hockey-data").string();
}

std::string Executable(const char* argv0)
{
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::absolute(argv0).string() : self.string();
}

std::string GameAssets(const std::string& executable)
{
    std::error_code error;
    const fs::path exe = fs::weakly_canonical(fs::path(executable), error);
    const fs::path installed = exe.parent_path().parent_path() / "share" / "hockey";
    for (const fs::path& dir : {exe.parent_path() / "assets", installed})
        if (fs::exists(dir / "scenes" / "build.json", error))
            return dir.string();
    return installed.string();
}

} // namespace DataFolders
