#pragma once
#include <string>

// Where the game keeps its files and finds its assets.
namespace DataFolders {

// The user's data folder: $XDG_DATA_HOME/hockey, else ~/.local/share/hockey.
std::string UserData();
// The user's videos folder, as `xdg-user-dir VIDEOS` finds it: the
// XDG_VIDEOS_DIR line of user-dirs.dirs in the config folder
// ($XDG_CONFIG_HOME, else ~/.config), a path under "$HOME/" or an absolute
// one, else ~/Videos. The first takes the home and config folders as given
// (an empty config folder: the default).
std::string UserVideos(const std::string& home, const std::string& configHome);
std::string UserVideos();
// The running program's own file (argv[0] alone when the system cannot say,
// or names a bare "hockey" found on the PATH).
std::string Executable(const char* argv0);
// The game's assets, found from the executable's place: beside it (a build
// folder), else in share/hockey beside its bin/ (an installed game). When
// neither holds them, the installed place, for the error to name.
std::string GameAssets(const std::string& executable);

} // namespace DataFolders
