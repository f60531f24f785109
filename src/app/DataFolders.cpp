#include "app/DataFolders.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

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

std::string UserVideos(const std::string& home, const std::string& configHome)
{
    const fs::path config = configHome.empty() ? fs::path(home) / ".config" : fs::path(configHome);
    std::ifstream dirs(config / "user-dirs.dirs");
    const std::string key = "XDG_VIDEOS_DIR=\"";
    std::string found;
    for (std::string line; std::getline(dirs, line);) {
        if (line.rfind(key, 0) != 0 || line.size() < key.size() + 1 || line.back() != '"')
            continue;
        const std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        if (value.rfind("$HOME", 0) == 0 && (value.size() == 5 || value[5] == '/'))
            found = home + value.substr(5);
        else if (!value.empty() && value[0] == '/')
            found = value;  // the last such line counts, as when the file is sourced
    }
    return found.empty() ? (fs::path(home) / "Videos").string() : found;
}

std::string UserVideos()
{
    const char* home = std::getenv("HOME");
    const char* config = std::getenv("XDG_CONFIG_HOME");
    return UserVideos(home && *home ? home : fs::current_path().string(), config ? config : "");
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
