#include <gtest/gtest.h>

#include <fstream>
#include "app/TempFolder.h"

#include "game/Analytics.h"
#include "game/KeySave.h"
#include "game/LevelLoader.h"
#include "platform/engine/Engine.h"
#include "platform/scene/LoadError.h"
#include "platform/services/FileAnalytics.h"
#include "platform/services/Log.h"

namespace {

// The worked example: the loader, ten level scenes and "Tournament".
TEST(LevelLoader, PicksLevelScenesAndRepeatsThem)
{
    struct Case {
        std::int32_t stored;
        int repeatAll;      // _dontRepeatLevels 0
        int keepFirstTwo;   // _dontRepeatLevels 2
    };
    // Stored 17 with all repeating gives 17 mod 10 + 1 = 8. With two kept, the first ten run
    // through once and then eight repeat from index 3: stored 23 is 13 past them, 13 mod 8 = 5, so
    // index 8.
    const Case cases[] = {{0, 1, 1}, {9, 10, 10}, {10, 1, 3}, {17, 8, 10}, {18, 9, 3}, {23, 4, 8}, {20, 1, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        LevelLoader::_dontRepeatLevels = 0;
        EXPECT_EQ(LevelLoader::LevelSceneIndex(c.stored, 12), c.repeatAll);
        LevelLoader::_dontRepeatLevels = 2;
        EXPECT_EQ(LevelLoader::LevelSceneIndex(c.stored, 12), c.keepFirstTwo);
    }
    LevelLoader::_dontRepeatLevels = 0;
}

TEST(LevelLoader, NeverReachesTheLoaderOrTheTournament)
{
    // The largest value would overflow if 1 were added to it first, and a negative one leaves a
    // negative remainder in C++; both must still land on a level.
    for (std::int32_t stored : {0, 1, 9, 10, 11, 99, 1000, 2147483647, -1, -2147483647 - 1}) {
        const int index = LevelLoader::LevelSceneIndex(stored, 12);
        EXPECT_GE(index, 1) << stored;
        EXPECT_LE(index, 10) << stored;
    }
    // More kept-once levels than level scenes: all of them repeat.
    LevelLoader::_dontRepeatLevels = 10;
    // Keeping all ten would leave none to repeat.
    EXPECT_EQ(LevelLoader::LevelSceneIndex(10, 12), 1);
    LevelLoader::_dontRepeatLevels = 0;
    // Two scenes are just the loader and the tournament, with no level to pick.
    EXPECT_THROW(LevelLoader::LevelSceneIndex(0, 2), platform::LoadError);
}

TEST(Analytics, ReportsLevelsWithParametersInOrderAndSendsAtOnce)
{
    TempFolder folder;
    platform::EngineSettings settings;
    // The path has to be set before the engine is built from these settings.
    settings.analyticsPath = (folder.Path() / "analytics.jsonl").string();
    platform::Engine engine(settings);
    Analytics::LevelStart(3, Analytics::LevelType::arcade);
    Analytics::LevelFinish(3, Analytics::LevelType::arcade, Analytics::LevelResult::lose);
    Analytics::LevelFinish(4, Analytics::LevelType::tournament, Analytics::LevelResult::win);
    const auto& sent = dynamic_cast<platform::FileAnalytics&>(engine.Analytics()).Sent();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].name, "level_start");
    EXPECT_EQ(sent[0].params.dump(), R"({"level_number":3,"level_type":"arcade"})");
    EXPECT_EQ(sent[1].name, "level_finish");
    EXPECT_EQ(sent[1].params.dump(), R"({"level_number":3,"level_type":"arcade","result":"lose"})");
    EXPECT_EQ(sent[2].params.dump(), R"({"level_number":4,"level_type":"tournament","result":"win"})");

    // Each report was sent at once: the file has every line already.
    std::ifstream file(settings.analyticsPath);
    // The engine is still alive here, so the lines cannot come from a write at its destruction.
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], R"({"event":"level_finish","params":{"level_number":3,"level_type":"arcade","result":"lose"}})");
    EXPECT_TRUE(engine.Log().Lines().empty());
}

} // namespace
