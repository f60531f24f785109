#include <filesystem>
#include <fstream>
#include "scenarios/ScenarioRun.h"
#include "support/RunCommand.h"
#include "support/FileText.h"

namespace {

namespace fs = std::filesystem;
using scenario::Scenario;


class RecordAndReplay : public Scenario {
protected:
    std::string File(const std::string& name) const { return (folder.Path() / name).string(); }
};

// Progress made before the recording is part of it: the replay starts from
// the recorded store in a fresh folder and ends with the same report, byte
// for byte (events, analytics, log, prefs and screen).
TEST_F(RecordAndReplay, AnAutoplayedSessionReplaysToTheSameReport)
{
    const std::string data = File("player");
    const std::string exe = std::string(HOCKEY_EXE) + " --headless --data-dir " + data;
    ASSERT_EQ(RunCommand(exe + " --autoplay --seed 2 --seconds 70").status, 0);
    const CommandResult recorded =
        RunCommand(exe + " --autoplay --seed 5 --seconds 75 --record " + File("s.jsonl") + " --report " + File("r.json"));
    ASSERT_EQ(recorded.status, 0) << recorded.output;
    const nlohmann::json header = nlohmann::json::parse(FileText(File("s.jsonl")).substr(0, FileText(File("s.jsonl")).find('\n')));
    EXPECT_EQ(header["seed"], 5);
    EXPECT_GT(header["prefs"].size(), 0u) << "the store at the start: " << header.dump();

    const auto replay = Play("--replay " + File("s.jsonl"));
    ASSERT_EQ(replay.status, 0) << replay.output;
    EXPECT_EQ(replay.reportText, FileText(File("r.json")));
    EXPECT_FALSE(replay.Events("score").empty()) << "a session worth replaying scores";
}

// A session on a phone with a notch and a home bar: the replay lays the
// screens out in the same safe area, so the recorded taps land on the same
// buttons (the sound button sits lower by the notch).
TEST_F(RecordAndReplay, ASessionOnAPhoneWithANotchReplaysOntoTheSameButtons)
{
    const std::string script = Write("sound.json", R"({ "prefs": { "level": 1 }, "events": [
        { "t": 0.5, "type": "click", "button": "SoundButton" } ] })");
    const auto recorded = Play("--size 1080x2340 --safe-area 132,0,96,0 --frames 60 --input " + script +
                               " --record " + File("notch.jsonl"));
    ASSERT_EQ(recorded.status, 0) << recorded.output;
    ASSERT_EQ(recorded.report["prefs"]["sound"], 0) << "the click did not switch the sound off";
    const nlohmann::json header = nlohmann::json::parse(FileText(File("notch.jsonl")).substr(0, FileText(File("notch.jsonl")).find('\n')));
    EXPECT_EQ(header["safe"], nlohmann::json::array({132, 0, 96, 0}));

    const auto replay = Play("--replay " + File("notch.jsonl"));
    ASSERT_EQ(replay.status, 0) << replay.output;
    EXPECT_EQ(replay.reportText, recorded.reportText);
}

// A recording killed mid-run still replays, up to its last whole frame, as
// the same run stopped there would have played.
TEST_F(RecordAndReplay, AKilledRecordingReplaysUpToItsLastFrame)
{
    const std::string killed = File("killed.jsonl");
    RunCommand("timeout -s KILL 2 " + std::string(HOCKEY_EXE) + " --headless --data-dir " + File("k") +
               " --autoplay --seed 4 --seconds 100000 --record " + killed);
    std::string text = FileText(killed);
    ASSERT_GT(text.size(), 1000u) << "the killed run wrote too little to tell";
    // Cut again in the middle of a line, as a kill during a write leaves it.
    const std::size_t cut = text.find('\n', text.size() / 2);
    text.resize(cut + 8);
    std::ofstream(killed, std::ios::binary | std::ios::trunc) << text;
    const std::size_t whole = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) - 1;

    const auto replay = Play("--replay " + killed);
    ASSERT_EQ(replay.status, 0) << replay.output;
    EXPECT_NE(replay.output.find("the last line was cut short"), std::string::npos) << replay.output;
    EXPECT_EQ(replay.report["frames"], whole);
    const auto stopped = Play("--autoplay --seed 4 --frames " + std::to_string(whole));
    EXPECT_EQ(replay.reportText, stopped.reportText);
}

// An input script is a session without frames: replayed, it plays as --input does.
TEST_F(RecordAndReplay, AnInputScriptReplaysAsInputDoes)
{
    const std::string script = Write("tap.json", R"({ "prefs": { "coins": 7 }, "events": [
        { "t": 0.5, "type": "down", "x": 270, "y": 480 },
        { "t": 0.6, "type": "up", "x": 270, "y": 480 } ] })");
    const auto replay = Play("--replay " + script + " --frames 300");
    const auto input = Play("--input " + script + " --frames 300");
    ASSERT_EQ(replay.status, 0) << replay.output;
    EXPECT_EQ(replay.reportText, input.reportText);
    EXPECT_EQ(replay.report["prefs"]["coins"], 7);
}

// A replay never plays into a store that has progress of its own.
TEST_F(RecordAndReplay, AReplayNeedsAFreshDataFolder)
{
    const std::string data = File("used");
    const std::string exe = std::string(HOCKEY_EXE) + " --headless --data-dir " + data;
    ASSERT_EQ(RunCommand(exe + " --frames 5 --record " + File("s.jsonl")).status, 0);
    const CommandResult again = RunCommand(exe + " --replay " + File("s.jsonl"));
    EXPECT_EQ(again.status, 2);
    EXPECT_NE(again.output.find(data + ": a replay starts from the recorded store alone"), std::string::npos)
        << again.output;
}

} // namespace
