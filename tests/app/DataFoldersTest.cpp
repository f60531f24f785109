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

TEST(DataFolders, TheExecutableIsTheRunningProgramNotTheNameItWasStartedBy)
{
    const std::string self = DataFolders::Executable("hockey");
    EXPECT_TRUE(fs::path(self).is_absolute()) << self;
    EXPECT_TRUE(fs::equivalent(self, "/proc/self/exe")) << self;
}

} // namespace
