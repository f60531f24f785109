#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "app/DataFolders.h"
#include "app/TempFolder.h"

namespace fs = std::filesystem;

namespace {

void PutAssets(const fs::path& dir)
{
    fs::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / "build.json") << "[]";
}

// Where the assets are found for an executable at bin/hockey, given which
// folders of its tree hold them: a build folder keeps them beside the
// executable, an install in share/hockey beside bin/.
TEST(DataFolders, FindsTheAssetsFromTheExecutablesPlace)
{
    struct Case {
        const char* what;
        std::vector<std::string> holders;
        std::string found;
    } const cases[] = {
        {"a build folder", {"bin/assets"}, "bin/assets"},
        {"an install", {"share/hockey"}, "share/hockey"},
        {"a build folder inside an install's tree", {"bin/assets", "share/hockey"}, "bin/assets"},
        // Not the folder above the executable, which in a checkout is the source tree.
        {"assets only one folder up", {"assets"}, "share/hockey"},
        {"no assets at all: the installed place, for the error to name", {}, "share/hockey"},
    };
    for (const Case& c : cases) {
        const TempFolder root;
        fs::create_directories(root.Path() / "bin");
        std::ofstream(root.Path() / "bin" / "hockey") << "";
        for (const std::string& holder : c.holders)
            PutAssets(root.Path() / holder);
        const fs::path expected = fs::weakly_canonical(root.Path()) / c.found;
        EXPECT_EQ(DataFolders::GameAssets((root.Path() / "bin" / "hockey").string()), expected.string()) << c.what;
    }
}

// The videos folder from user-dirs.dirs as the desktop writes it, and what
// the file may hold instead: comments, other folders, a path of neither form.
TEST(DataFolders, FindsTheVideosFolderAsTheDesktopNamesIt)
{
    struct Case {
        const char* what;
        const char* dirs;  // user-dirs.dirs; nullptr: no such file
        std::string found;  // under the home folder when relative
    } const cases[] = {
        {"no user-dirs.dirs", nullptr, "Videos"},
        {"the desktop's own line", "# written by xdg-user-dirs-update\nXDG_MUSIC_DIR=\"$HOME/Music\"\n"
                                   "XDG_VIDEOS_DIR=\"$HOME/Filme\"\n", "Filme"},
        {"an absolute path", "XDG_VIDEOS_DIR=\"/srv/clips\"\n", "/srv/clips"},
        {"the home folder itself", "XDG_VIDEOS_DIR=\"$HOME\"\n", ""},
        {"a relative path is not taken", "XDG_VIDEOS_DIR=\"clips\"\n", "Videos"},
        {"nor a commented line", "#XDG_VIDEOS_DIR=\"$HOME/Old\"\n", "Videos"},
        {"nor an unquoted one", "XDG_VIDEOS_DIR=$HOME/Raw\n", "Videos"},
        {"nor a name that only starts with $HOME", "XDG_VIDEOS_DIR=\"$HOMEWORK/x\"\n", "Videos"},
        {"the last line counts", "XDG_VIDEOS_DIR=\"$HOME/A\"\nXDG_VIDEOS_DIR=\"$HOME/B\"\n", "B"},
    };
    for (const Case& c : cases) {
        const TempFolder root;
        const fs::path home = root.Path() / "home", config = root.Path() / "config";
        fs::create_directories(config);
        if (c.dirs)
            std::ofstream(config / "user-dirs.dirs") << c.dirs;
        const std::string expected = !c.found.empty() && c.found[0] == '/' ? c.found : (home / c.found).string();
        EXPECT_EQ(DataFolders::UserVideos(home.string(), config.string()), c.found.empty() ? home.string() : expected)
            << c.what;
    }
    // Without XDG_CONFIG_HOME the file is looked for in ~/.config.
    const TempFolder root;
    fs::create_directories(root.Path() / ".config");
    std::ofstream(root.Path() / ".config" / "user-dirs.dirs") << "XDG_VIDEOS_DIR=\"$HOME/Clips\"\n";
    EXPECT_EQ(DataFolders::UserVideos(root.Path().string(), ""), (root.Path() / "Clips").string());
}

TEST(DataFolders, TheExecutableIsTheRunningProgramNotTheNameItWasStartedBy)
{
    const std::string self = DataFolders::Executable("hockey");
    EXPECT_TRUE(fs::path(self).is_absolute()) << self;
    EXPECT_TRUE(fs::equivalent(self, "/proc/self/exe")) << self;
}

} // namespace
