#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include "app/Report.h"
#include "app/TempFolder.h"
#include "platform/engine/Engine.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/Journal.h"
#include "platform/services/Log.h"
#include "platform/store/PreferenceStore.h"
#include "support/FileText.h"

namespace {

using Json = nlohmann::ordered_json;

// The report is written piece by piece; it must read exactly as the whole
// document pretty-printed at once (the format outside tools and the replay
// comparisons rely on).
void ExpectTheWholeDocumentsLayout(const std::string& text)
{
    // Parses the text and prints it again with an indent of 2, so a difference in spacing,
    // escaping or number format shows up. The order of the members is not tested here, since
    // ordered JSON repeats whatever order it read. The replace handler keeps dump from throwing on
    // invalid UTF-8, and the final line break is part of the format.
    const Json report = Json::parse(text);
    EXPECT_EQ(text, report.dump(2, ' ', false, Json::error_handler_t::replace) + "\n");
}

TEST(Report, ASessionWithEverythingReadsAsOneDocument)
{
    const TempFolder folder;
    platform::Engine engine;
    engine.Journal().SetKeep(platform::Keep::Everything);
    // One frame is run before anything is recorded, which is why the report counts 1 frame and the
    // first event carries frame 1.
    engine.Frame();
    engine.Journal().Record("turn_end", {{"side", "user"}, {"in_gates", false}, {"puck", {0.5, 0.0, -3.25}}});
    engine.Journal().Record("match_started");
    engine.Journal().Record("coins", {{"amount", 50}, {"balance", 170}, {"source", "reward"}});
    engine.Analytics().Report({"level_finish", {{"level_number", 3}, {"result", "win"}}});
    engine.Analytics().Send();
    engine.Log().Info("2 // 1");
    // The byte 0xFF cannot occur in UTF-8. The report must hold the replacement character U+FFFD
    // in its place, the bytes EF BF BD expected below.
    engine.Log().Error("a line with a broken byte: \xff");
    engine.Store().SetInt("coins", 170);
    engine.Store().SetString("tournament", "null");
    const std::string file = (folder.Path() / "r.json").string();
    Report::Write(engine, 7, file);

    const std::string text = FileText(file);
    ExpectTheWholeDocumentsLayout(text);
    const Json report = Json::parse(text);
    EXPECT_EQ(report["seed"], 7);
    EXPECT_EQ(report["frames"], 1);
    ASSERT_EQ(report["events"].size(), 3u);
    // A copy, so that the clock members can be erased without touching the report. What is left
    // does not depend on time and can be compared as text, including the order in which the fields
    // were recorded.
    Json turn = report["events"][0];
    EXPECT_EQ(turn["frame"], 1);
    EXPECT_EQ(turn["t"], engine.Clock().UnscaledTime());
    turn.erase("frame");
    turn.erase("t");
    turn.erase("game_time");
    EXPECT_EQ(turn.dump(), R"({"type":"turn_end","side":"user","in_gates":false,"puck":[0.5,0.0,-3.25]})");
    EXPECT_EQ(report["events"][1]["type"], "match_started");
    EXPECT_EQ(report["analytics"][0].dump(), R"({"event":"level_finish","params":{"level_number":3,"result":"win"}})");
    EXPECT_EQ(report["log"], (Json{"2 // 1", "a line with a broken byte: \xef\xbf\xbd"}));
    EXPECT_EQ(report["prefs"].dump(), R"({"coins":170,"tournament":"null"})");
}

TEST(Report, AnEmptySessionKeepsEveryMember)
{
    const TempFolder folder;
    platform::Engine engine;
    const std::string file = (folder.Path() / "r.json").string();
    Report::Write(engine, 1, file);

    const std::string text = FileText(file);
    ExpectTheWholeDocumentsLayout(text);
    const Json report = Json::parse(text);
    std::vector<std::string> keys;
    for (const auto& [key, value] : report.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"seed", "frames", "unscaled_time", "events", "analytics", "log", "prefs",
                                              "screen"}));
    // An empty list must stay as [] on the same line, with a comma because further members follow
    // it.
    EXPECT_NE(text.find("\"events\": [],"), std::string::npos);
}

TEST(Report, AFileThatCannotBeWrittenIsNamed)
{
    platform::Engine engine;
    try {
        Report::Write(engine, 1, "/nonexistent-folder/r.json");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        // The message has to begin with the path exactly as it was passed in.
        EXPECT_EQ(std::string(e.what()), "/nonexistent-folder/r.json: cannot write the report");
    }
}

} // namespace
