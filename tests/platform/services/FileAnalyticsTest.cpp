/*
 * Exercises an analytics sink that buffers reported events and appends them to a file, one JSON
 * object per line, when Send is called. Each test picks a path in a temporary folder, reports
 * events, sends them, and then compares what is on disk, what Sent lists and what the Log holds.
 * Nothing reaches the file or Sent before Send. A failed write costs a log line, yet its events
 * still appear in Sent.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include "app/TempFolder.h"
#include "platform/services/FileAnalytics.h"
#include "platform/services/Log.h"

using platform::AnalyticsEvent;
using platform::FileAnalytics;
using platform::Log;

namespace {

// A file that cannot be opened gives an empty list, just as an empty file does, so a test that
// must tell the two apart asks the filesystem.
std::vector<std::string> ReadLines(const std::string& path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The ordered_json type keeps keys in insertion order, where plain nlohmann::json would sort them.
AnalyticsEvent Event(const std::string& name, nlohmann::ordered_json params)
{
    return AnalyticsEvent{name, std::move(params)};
}

std::vector<std::string> Names(const std::vector<AnalyticsEvent>& events)
{
    std::vector<std::string> names;
    for (const AnalyticsEvent& event : events)
        names.push_back(event.name);
    return names;
}

} // namespace

TEST(FileAnalytics, SendAppendsOneJsonLinePerEventWithParametersInOrder)
{
    TempFolder folder;
    const std::string path = folder.File("analytics.jsonl");
    // The temporary stream closes at the end of this statement, so the line is on disk before the
    // sink is made. Its survival shows that Send appends instead of truncating.
    std::ofstream(path) << "{\"event\":\"earlier_run\",\"params\":{}}\n";
    Log log;
    FileAnalytics analytics(path, log);

    AnalyticsEvent start{"level_start"};
    start.params["level_number"] = 1;
    start.params["level_type"] = "arcade";
    analytics.Report(start);
    AnalyticsEvent finish{"level_finish"};
    // "z" goes in before "a" on purpose: a sorting container would swap them and fail the
    // comparison below.
    finish.params["z"] = 2;
    finish.params["a"] = "win";
    analytics.Report(finish);
    EXPECT_EQ(ReadLines(path).size(), 1u) << "nothing is written before Send";
    EXPECT_TRUE(analytics.Sent().empty());

    analytics.Send();
    analytics.Report(Event("level_start", {{"level_number", 2}}));
    analytics.Send();

    EXPECT_EQ(ReadLines(path), (std::vector<std::string>{
                                   R"({"event":"earlier_run","params":{}})",
                                   R"({"event":"level_start","params":{"level_number":1,"level_type":"arcade"}})",
                                   R"({"event":"level_finish","params":{"z":2,"a":"win"}})",
                                   R"({"event":"level_start","params":{"level_number":2}})",
                               }));
    EXPECT_EQ(Names(analytics.Sent()), (std::vector<std::string>{"level_start", "level_finish", "level_start"}));
    EXPECT_EQ(analytics.Sent()[1].params.dump(), R"({"z":2,"a":"win"})");
    EXPECT_TRUE(log.Lines().empty());
}

TEST(FileAnalytics, SendWithNothingBufferedWritesNothing)
{
    TempFolder folder;
    const std::string path = folder.File("analytics.jsonl");
    Log log;
    FileAnalytics analytics(path, log);
    analytics.Send();
    EXPECT_FALSE(std::filesystem::exists(path));

    analytics.Report(Event("level_start", {{"level_number", 1}}));
    analytics.Send();
    analytics.Send(); // the buffer was cleared: no second copy
    EXPECT_EQ(ReadLines(path).size(), 1u);
    EXPECT_EQ(analytics.Sent().size(), 1u);
}

TEST(FileAnalytics, UnwritableFileCostsOneErrorLineAndTheEventsStillCount)
{
    TempFolder folder;
    const std::string path = folder.File("analytics.jsonl");
    // Opening a folder for writing fails even for root, which a permission bit would not ensure.
    std::filesystem::create_directory(path); // a folder where the file should be
    Log log;
    FileAnalytics analytics(path, log);
    analytics.Report(Event("level_start", {{"level_number", 1}}));
    analytics.Report(Event("level_finish", {{"result", "lose"}}));
    analytics.Send();

    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("cannot write 2 events to " + path), std::string::npos) << log.Lines()[0];
    EXPECT_NE(log.Lines()[0].find("Is a directory"), std::string::npos) << log.Lines()[0];
    EXPECT_EQ(Names(analytics.Sent()), (std::vector<std::string>{"level_start", "level_finish"}));

    // Had the failed Send kept its two events, this one would fail as well and log a second line.
    analytics.Send();
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(FileAnalytics, BrokenTextInAParameterIsReplacedNotThrown)
{
    TempFolder folder;
    const std::string path = folder.File("analytics.jsonl");
    Log log;
    FileAnalytics analytics(path, log);
    // The literal is split because a hex escape swallows every hex digit after it, and "ade" is
    // all hex digits. The byte ff is not valid UTF-8, so it must come out as U+FFFD, the bytes ef
    // bf bd.
    analytics.Report(Event("level_start", {{"level_type", "arc\xff" "ade"}}));
    ASSERT_NO_THROW(analytics.Send());
    EXPECT_EQ(ReadLines(path), std::vector<std::string>{"{\"event\":\"level_start\",\"params\":{\"level_type\":\"arc\xef\xbf\xbd"
                                                        "ade\"}}"});
}
