#pragma once
#include <string>

// Where the game keeps its files and finds its assets.
namespace DataFolders {

// The user's data folder: $XDG_DATA_HOME/hockey, else ~/.local/share/hockey.
std::string UserData();
// The game's assets: beside the executable, one folder up, or the source tree's.
std::string GameAssets(const std::string& executable);

} // namespace DataFolders
