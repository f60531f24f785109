#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include "app/TempFolder.h"
#include "support/RunCommand.h"
#include "support/WindowCommand.h"

namespace fs = std::filesystem;

namespace {

struct Figure {
    const char* line;
    double median;
};

// A scene of boxes (12 triangles each) before a camera and nothing else:
// each frame draws each box once, so --stats must count exactly that.
class WindowGlCounts : public ::testing::TestWithParam<int> {
protected:
    std::string Assets(int boxes)
    {
        const fs::path assets = dir.Path() / "assets";
        fs::create_directories(assets / "scenes");
        std::ofstream(assets / "scenes" / "build.json") << R"({ "scenes": ["Boxes"] })";
        std::ofstream scene(assets / "scenes" / "Boxes.json");
        scene << R"({ "objects": [ { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
                   "components": [ { "type": "Camera" } ] })";
        for (int i = 0; i < boxes; ++i)
            scene << R"(, { "name": "Box)" << i << R"(", "position": [)" << i - boxes / 2
                  << R"(, 0, 0], "components": [ { "type": "MeshRenderer", "_mesh": "Box" } ] })";
        scene << "] }";
        return assets.string();
    }

    TempFolder dir;
};

TEST_P(WindowGlCounts, CountsEachFramesDrawsAndTriangles)
{
    const int boxes = GetParam();
    const CommandResult run = RunCommand(WindowCommand("--assets " + Assets(boxes) + " --data-dir " +
                                                       dir.File("data") + " --scene Boxes --frames 4 --stats"));
    ASSERT_EQ(run.status, 0) << run.output;
    for (const Figure& f : {Figure{"draw calls", double(boxes)}, Figure{"triangles", 12.0 * boxes}}) {
        SCOPED_TRACE(f.line);
        std::smatch found;
        ASSERT_TRUE(std::regex_search(run.output, found,
                                      std::regex(std::string(f.line) + " per frame: median ([0-9.]+), 95th percentile ([0-9.]+)")))
            << run.output;
        EXPECT_EQ(std::stod(found[1]), f.median);
        EXPECT_EQ(std::stod(found[2]), f.median);
    }
    std::smatch last;
    ASSERT_TRUE(std::regex_search(run.output, last, std::regex("the last frame: (\\d+) draw calls, (\\d+) state changes, (\\d+) triangles")))
        << run.output;
    EXPECT_EQ(std::stoi(last[1]), boxes);
    EXPECT_EQ(std::stoi(last[3]), 12 * boxes);
    // Program, texture, vertex arrays, the switches of depth, culling and blending, the smoothing's buffers.
    EXPECT_GT(std::stoi(last[2]), 5);
}

INSTANTIATE_TEST_SUITE_P(Boxes, WindowGlCounts, ::testing::Values(1, 7));

} // namespace
