/*
 * Tries places in a fixed order and returns the first that fits, with a last resort that is
 * returned unchecked; no folder is created here.
 */
#include "app/DataFolders.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace DataFolders {

std::string UserData()
{
    // A variable set to nothing counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return (fs::path(xdg) / "hockey").string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (fs::path(home) / ".local" / "share" / "hockey").string();
    return (fs::current_path() / "hockey-data").string();
}

std::string GameAssets(const std::string& executable)
{
    std::error_code error;
    const fs::path exe = fs::weakly_canonical(fs::path(executable), error);
    const fs::path candidates[] = {exe.parent_path() / "assets", exe.parent_path().parent_path() / "assets",
                                   fs::path(HOCKEY_SOURCE_ASSETS)};
    // With an error_code a failed lookup is a plain no, and the next candidate gets its turn.
    for (const fs::path& dir : candidates)
        if (fs::exists(dir / "scenes" / "build.json", error))
            return dir.string();
    return HOCKEY_SOURCE_ASSETS;
}

} // namespace DataFolders
