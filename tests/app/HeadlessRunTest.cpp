#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <nlohmann/json.hpp>
#include "support/RunCommand.h"
#include "app/TempFolder.h"

namespace fs = std::filesystem;

namespace {

using Result = CommandResult;

// Runs the real executable with a fresh data folder per test.
class Headless : public ::testing::Test {
protected:
    // Runs within one test share the same data folder, so preferences stored by one run are there
    // for the next unless the test removes the folder in between.
    Result Run(const std::string& args)
    {
        return RunCommand(std::string(HOCKEY_EXE) + " --data-dir " + (dir / "data").string() + " " + args);
    }
    std::string Write(const std::string& name, const std::string& text)
    {
        const fs::path file = dir / name;
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before its path is handed to a child process.
        std::ofstream(file) << text;
        return file.string();
    }
    static std::string Read(const fs::path& file)
    {
        // A file that cannot be opened gives an empty string here, not an error; Report() then
        // fails in the JSON parser.
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Works only after a run that was given ReportArg(), since both use r.json. The ordered JSON
    // type keeps the members as they stand in the file, which the comparisons of key lists and
    // dumped text depend on.
    nlohmann::ordered_json Report() { return nlohmann::ordered_json::parse(Read(dir / "r.json")); }
    std::string ReportArg() { return "--report " + (dir / "r.json").string(); }
    // The loader and the demo rink, a scene that plays nothing by itself.
    std::string DemoAssets()
    {
        // May be called more than once in a test: existing folders are accepted and the scene
        // files are overwritten. The build list written at the end names just the two copied
        // scenes, which makes RinkDemo index 1 after the Loader.
        const fs::path assets = dir / "demo";
        fs::create_directories(assets / "scenes");
        for (const char* scene : {"Loader.json", "RinkDemo.json"})
            fs::copy_file(fs::path(HOCKEY_SOURCE_ASSETS) / "scenes" / scene, assets / "scenes" / scene,
                          fs::copy_options::overwrite_existing);
        std::ofstream(assets / "scenes" / "build.json") << R"({ "scenes": ["Loader", "RinkDemo"] })";
        return "--assets " + assets.string();
    }

    TempFolder folder;
    // A reference into folder, so folder has to stay declared before it: members are initialised
    // in the order of their declaration.
    const fs::path& dir = folder.Path();
    const std::string levels = std::string("--assets ") + HOCKEY_TEST_DATA + "/levels";
    const std::string broken = std::string("--assets ") + HOCKEY_TEST_DATA + "/assets";
};

TEST_F(Headless, WritesTheReportOfASmallScene)
{
    const Result run = Run("--headless " + DemoAssets() + " --scene RinkDemo --seconds 2 " + ReportArg());
    ASSERT_EQ(run.status, 0) << run.output;
    const auto report = Report();
    std::vector<std::string> keys;
    for (const auto& [key, value] : report.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"seed", "frames", "unscaled_time", "events", "analytics", "log", "prefs", "screen"}));
    EXPECT_EQ(report["seed"], 1);
    // Two seconds make 120 frames, so a headless run steps 60 frames for each second asked for.
    EXPECT_EQ(report["frames"], 120);
    EXPECT_EQ(report["unscaled_time"], 2.0);
    ASSERT_EQ(report["events"].size(), 1u);
    EXPECT_EQ(report["events"][0].dump(),
              R"({"frame":0,"t":0.0,"game_time":0.0,"type":"scene_loaded","name":"RinkDemo","index":1})");
    EXPECT_EQ(report["analytics"], nlohmann::ordered_json::array());
    EXPECT_EQ(report["prefs"], nlohmann::ordered_json::object());
}

// The store opens before the first frame: what it does with a broken save
// must still reach the player's log file and the terminal.
TEST_F(Headless, ABrokenSaveSetAsideSaysSoInTheLogFileAndOnStderr)
{
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "prefs.sqlite") << std::string(4096, 'x');
    const Result run = Run("--headless " + DemoAssets() + " --scene RinkDemo --frames 2");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string aside = (dir / "data" / "prefs.sqlite.corrupt-1").string();
    EXPECT_TRUE(fs::exists(aside));
    EXPECT_NE(run.output.find("hockey: Preference store "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("moved it to " + aside), std::string::npos) << run.output;
    const std::string log = Read(dir / "data" / "hockey.log");
    EXPECT_NE(log.find("error: Preference store "), std::string::npos) << log;
    EXPECT_NE(log.find("moved it to " + aside), std::string::npos) << log;
}

TEST_F(Headless, ScriptPrefsAreStoredBeforeTheFirstSceneLoads)
{
    // The tournament value is the four-letter string "null", not a JSON null, and must come back
    // in quotes in the report.
    const std::string script = Write("in.json", R"({ "prefs": { "level": 1, "coins": 120, "tournament": "null" } })");
    const Result run = Run("--headless " + levels + " --frames 3 --input " + script + " " + ReportArg());
    ASSERT_EQ(run.status, 0) << run.output;
    const auto report = Report();
    // The loader read "level" 1 when first active and loaded the second level scene.
    ASSERT_EQ(report["events"].size(), 2u);
    EXPECT_EQ(report["events"][0]["name"], "Loader");
    // Both times are one frame of 1/60 s. "t" prints as a double, while "game_time" shows the
    // digits of 1/60 rounded to a float first.
    EXPECT_EQ(report["events"][1].dump(),
              R"({"frame":1,"t":0.016666666666666666,"game_time":0.01666666753590107,"type":"scene_loaded","name":"Level2","index":2})");
    EXPECT_EQ(report["prefs"].dump(), R"({"coins":120,"level":1,"tournament":"null"})");
}

TEST_F(Headless, BrokenScenesAndScriptsExitWithOneLine)
{
    struct Case {
        std::string args;
        std::string line;
    };
    const std::string scenes = std::string(HOCKEY_TEST_DATA) + "/assets/scenes/";
    // The first event is well formed, so the message must blame event 1: events are counted from
    // 0.
    const std::string missingButton = Write("click.json", R"({ "events": [ { "t": 0.5, "type": "down", "x": 1, "y": 2 },
        { "t": 0.6, "type": "click", "button": "NextButton" } ] })");
    const std::string badScript = Write("bad.json", R"({ "events": [ { "t": "soon", "type": "down" } ] })");
    const Case cases[] = {
        {broken + " --scene UnknownField", "hockey: " + scenes + "UnknownField.json: object 'A', component 'FieldProbe'"},
        {broken + " --scene Nowhere", "hockey: no scene named \"Nowhere\" in the build"},
        {DemoAssets() + " --scene RinkDemo --input " + missingButton,
         "hockey: " + missingButton + ": event 1 (click \"NextButton\"): "},
        {DemoAssets() + " --scene RinkDemo --input " + badScript, "hockey: " + badScript + ": event 0: \"t\" must be a number"},
        {"--frames many", "hockey: --frames: expected a number"},
        {"--fly", "hockey: unknown flag \"--fly\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Result run = Run("--headless " + c.args);
        EXPECT_EQ(run.status, 2);
        // Compares just the start of the output, because the rows leave out how some messages end.
        EXPECT_EQ(run.output.substr(0, c.line.size()), c.line) << run.output;
        // Exactly one line break means that nothing else was printed around the error.
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
    }
}

TEST_F(Headless, ClicksPressTheNamedButton)
{
    const std::string click = Write("click.json", R"({ "events": [ { "t": 0.1, "type": "click", "button": "NextButton" } ] })");
    const Result run = Run("--headless " + levels + " --scene Buttons --seconds 0.5 --input " + click);
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string hidden = Write("hidden.json", R"({ "events": [ { "t": 0.1, "type": "click", "button": "HiddenButton" } ] })");
    const Result refused = Run("--headless " + levels + " --scene Buttons --seconds 0.5 --input " + hidden);
    EXPECT_EQ(refused.status, 2);
    // The run starts with a script that reads correctly; what is refused is the click on
    // HiddenButton, and the message names both the event and the button.
    EXPECT_NE(refused.output.find(": event 0 (click \"HiddenButton\"): "), std::string::npos) << refused.output;
}

TEST_F(Headless, SameSeedAndInputGiveTheSameReport)
{
    const std::string script = Write("in.json", R"({ "prefs": { "level": 2 },
        "events": [ { "t": 0.5, "type": "down", "x": 270, "y": 300 }, { "t": 1.2, "type": "up", "x": 270, "y": 150 } ] })");
    std::string first;
    for (int run = 0; run < 2; ++run) {
        // Without this the second run would start from the preferences the first one stored, and
        // the two reports could differ for that reason alone.
        fs::remove_all(dir / "data");
        ASSERT_EQ(Run("--headless " + levels + " --seed 7 --seconds 2 --input " + script + " " + ReportArg()).status, 0);
        if (run == 0)
            first = Read(dir / "r.json");
        else
            EXPECT_EQ(Read(dir / "r.json"), first);
    }
    // Two runs that both ignored --seed would also agree with each other, so the seed is looked
    // for in the report itself.
    EXPECT_NE(first.find("\"seed\": 7"), std::string::npos);
}

TEST_F(Headless, HelpListsEveryFlag)
{
    const Result help = Run("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* flag : {"--headless", "--scene", "--seed", "--data-dir", "--assets", "--input", "--size",
                             "--frames", "--seconds", "--report", "--screenshot", "--stats", "--debug", "--version",
                             "--help"})
        EXPECT_NE(help.output.find(flag), std::string::npos) << flag;
    const Result version = Run("--version");
    EXPECT_EQ(version.status, 0);
    // Searching backwards from position 0 can match nowhere but at the start, so this is a test
    // for the prefix.
    EXPECT_EQ(version.output.rfind("hockey ", 0), 0u);
}

} // namespace
