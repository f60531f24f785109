// Files and saves that once ended the game with an abort, a crash or a hang,
// played through the real executable: each run ends in exit 0, or in exit 2
// with one line naming the file (or the script step) and what is wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include "app/TempFolder.h"
#include "platform/services/Log.h"
#include "platform/store/PreferenceStore.h"
#include "scenarios/AssetsCopy.h"
#include "support/RunCommand.h"
#include "support/FileText.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {


class BrokenInput : public ::testing::Test {
protected:
    CommandResult Play(const std::string& args)
    {
        return RunCommand(std::string(HOCKEY_EXE) + " --headless --data-dir " + (dir / "data").string() + " " +
                          args);
    }
    std::string Write(const std::string& name, const std::string& text)
    {
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    }
    // The level with its objects' text replaced by an edit of the text.
    std::string Level(const std::function<std::string(std::string)>& edit)
    {
        const fs::path file = assetsDir / "scenes" / "ClassicLevel.json";
        const std::string text = edit(FileText(file));
        std::ofstream(file, std::ios::binary) << text;
        return "--assets " + assetsDir.string() + " --scene ClassicLevel --seconds 1";
    }
    static void ExpectOneLine(const CommandResult& run, const std::string& names)
    {
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
        EXPECT_NE(run.output.find(names), std::string::npos) << run.output.substr(0, 2000);
        EXPECT_LT(run.output.size(), 2000u);
    }

    // The order of these members matters: dir refers into folder, and assets is copied into dir,
    // so folder has to be built first and destroyed last.
    TempFolder folder;
    const fs::path& dir = folder.Path();
    scenario::AssetsCopy assets{dir, {"Loader", "ClassicLevel"}};
    const fs::path assetsDir = dir / "assets";
};

// Replaces the first match only. Text that is not found fails the test here and comes back
// unchanged, so a level file that no longer holds the expected wording is reported as such.
std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Nests objects through their children around an innermost E: Deep(2) is a D holding a D holding
// E. Plain loops build it, so 100,000 levels need no recursion here.
std::string Deep(int levels)
{
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += R"({"name": "D", "children": [)";
    text += R"({"name": "E"})";
    for (int i = 0; i < levels; ++i)
        text += "]}";
    return text;
}

TEST_F(BrokenInput, BrokenLevelFilesAreLoadErrorsNamingTheFile)
{
    const std::string file = "ClassicLevel.json: ";
    const struct {
        const char* what;
        std::function<std::string(std::string)> edit;
        std::string line;
    } cases[] = {
        {"a number beyond a double", [](std::string t) { return Replace(t, "[0, 0.1, 0]", "[0, 1e999, 0]"); },
         file + "bad JSON: number overflow parsing '1e999'"},
        {"text that is not UTF-8", [](std::string t) { return Replace(t, "\"Sun\"}", "\"Sun\xff\xfe\"}"); },
         "ClassicLevel.json:4:"},
        {"a Game without components",
         [](std::string t) {
             return Replace(t, R"({"name": "Game", "components": [{"type": "Game", "_specialMatch": 1}, {"type": "TimeScaler", "_slowMoScale": 0.3}]})",
                            R"({"name": "Game"})");
         },
         file + "Screens/UIController: UIController needs a Game in the scene"},
        {"no puck", [](std::string t) { return Replace(t, R"({"name": "Puck", "template": "Puck", "position": [0, 0.1, 0]},)", ""); },
         file + "Main Camera: MainCamera needs a Puck in the scene"},
        {"100,000 levels of children", [](std::string t) { return Replace(t, R"({"name": "Sun", "template": "Sun"})", Deep(100000)); },
         "objects nested deeper than 100 levels"},
        {"50,000 components on one object",
         [](std::string t) {
             std::string many;
             for (int i = 0; i < 50000; ++i)
                 many += R"({"type": "TimeScaler"},)";
             return Replace(t, R"({"type": "TimeScaler", "_slowMoScale": 0.3})", many + R"({"type": "TimeScaler"})");
         },
         file + "object 'Game': 50002 components, more than the 100 an object may have"},
        {"a name with newlines",
         [](std::string t) { return Replace(t, R"({"name": "Sun", "template": "Sun"})", R"({"name": "S\nu\nn", "bogus": 1})"); },
         file + "object 'S\\nu\\nn': unknown key 'bogus'"},
        {"a name of a megabyte",
         [](std::string t) {
             return Replace(t, R"({"name": "Sun", "template": "Sun"})", R"({"name": ")" + std::string(1 << 20, 'S') + R"(", "bogus": 1})");
         },
         "SSS... (1048576 bytes)': unknown key 'bogus'"},
        // Work a load would take long over is refused before it is done.
        {"a pile of a hundred pucks",
         [](std::string t) {
             std::string pile;
             for (int i = 0; i < 100; ++i)
                 pile += R"({"name": "Pile", "template": "Puck", "position": [1, 0.1, 1]},)";
             return Replace(t, R"({"name": "Sun", "template": "Sun"},)", pile);
         },
         "component 'Rigidbody': more than 64 moving bodies"},
        {"a million materials",
         [](std::string t) {
             std::string many = R"({"name": "Many", "components": [{"type": "MeshRenderer", "_materials": [{})";
             for (int i = 0; i < 1000000; ++i)
                 many += ",{}";
             return Replace(t, R"({"name": "Sun", "template": "Sun"},)", many + "]}]},");
         },
         file + "object 'Many', component 'MeshRenderer', field '_materials': 1000001 elements, more than the 1000"},
        {"a million children",
         [](std::string t) {
             std::string many = R"({"name": "Many", "children": [{"name": "C"})";
             for (int i = 0; i < 1000000; ++i)
                 many += R"(,{"name": "C"})";
             return Replace(t, R"({"name": "Sun", "template": "Sun"},)", many + "]},");
         },
         file + "object 'Many': more than 5000 objects (1000001 children)"},
        {"50,000 objects",
         [](std::string t) {
             std::string many;
             for (int i = 0; i < 50000; ++i)
                 many += R"({"name": "Sun", "template": "Sun"},)";
             return Replace(t, R"({"name": "Sun", "template": "Sun"},)", many);
         },
         "more than 5000 objects"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string original = FileText(assetsDir / "scenes" / "ClassicLevel.json");
        ExpectOneLine(Play(Level(c.edit)), c.line);
        std::ofstream(assetsDir / "scenes" / "ClassicLevel.json", std::ios::binary) << original;
    }
}

// A Game switched off in its scene installs no match; the first press, which
// would start it, starts nothing.
TEST_F(BrokenInput, ALevelWhoseGameIsSwitchedOffPlaysWithoutAMatch)
{
    const std::string args = Level([](std::string t) {
        return Replace(t, R"({"type": "Game", "_specialMatch": 1})", R"({"type": "Game", "_specialMatch": 1, "enabled": false})");
    });
    const CommandResult run = Play(args + " --autoplay");
    EXPECT_EQ(run.status, 0) << run.output;
}

// A template that breaks is named too: the scene that placed it, then the template.
TEST_F(BrokenInput, ATournamentTemplateTooShortNamesTheSceneAndTheObject)
{
    const fs::path file = assetsDir / "templates" / "Tournament.json";
    json doc = json::parse(FileText(file));
    // Searches depth first for an object holding the team names and removes the first name.
    // Returning true ends the search at every level, so a single list loses a single name: 12 are
    // left where 13 are needed.
    std::function<bool(json&)> cut = [&](json& node) {
        if (node.is_object() && node.contains("_teamsNames")) {
            node["_teamsNames"].erase(0);
            return true;
        }
        for (auto& child : node)
            if ((child.is_object() || child.is_array()) && cut(child))
                return true;
        return false;
    };
    // Stops if no list was found, since an intact template would make the run below fail for a
    // misleading reason.
    ASSERT_TRUE(cut(doc));
    std::ofstream(file) << doc.dump();
    ExpectOneLine(Play("--assets " + assetsDir.string() + " --scene ClassicLevel --seconds 1"),
                  "ClassicLevel.json: Tournament: Tournament._teamsNames: 12 names, the biggest league needs 13");
}

// The shoot-out throws from its spawn points: none at all is a scene error.
TEST_F(BrokenInput, AShootOutWithoutSpawnPointsNamesTheObject)
{
    // The fixture asks for Loader and ClassicLevel only, so the scene played here is put on the
    // build list first.
    std::ofstream(assetsDir / "scenes" / "build.json") << R"({ "scenes": ["Loader", "ShootOutLevel"] })";
    const fs::path file = assetsDir / "templates" / "BullitSpawnPoints.json";
    json doc = json::parse(FileText(file));
    // The object itself stays in the template, so the error is about its missing children and not
    // about a missing object.
    doc.erase("children");
    std::ofstream(file) << doc.dump();
    ExpectOneLine(Play("--assets " + assetsDir.string() + " --scene ShootOutLevel --seconds 1"),
                  "ShootOutLevel.json: BullitSpawnPoints: BullitSpawnPoints needs a spawn point among its children");
}

// What the game writes goes to a file only: a pipe nobody reads would hold
// the game at its first write (or at its end, for the report), so it is
// refused at once, as a folder or a device is. Each run is given 20 s.
TEST_F(BrokenInput, OutputsThatAreNotFilesAreRefusedNamingThem)
{
    fs::create_directory(dir / "folder");
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
    const std::string pipe = (dir / "pipe").string(), folder = (dir / "folder").string();
    const struct {
        std::string args, names;
    } cases[] = {
        {"--record " + pipe, pipe + ": cannot write the session recording: not a regular file but a pipe"},
        {"--trace " + pipe, pipe + ": cannot write the body trace: not a regular file but a pipe"},
        {"--report " + pipe, pipe + ": cannot write the report: not a regular file but a pipe"},
        {"--report " + folder, folder + ": cannot write the report: not a regular file but a folder"},
        {"--record /dev/null", "/dev/null: cannot write the session recording: not a regular file but a device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        ExpectOneLine(RunCommand("timeout 20 " + std::string(HOCKEY_EXE) + " --headless --data-dir " +
                                 (dir / "data").string() + " --scene ClassicLevel --seconds 1 " + c.args),
                      c.names);
    }
    // A file there already is written over.
    const std::string report = Write("report.json", "old");
    EXPECT_EQ(Play("--scene ClassicLevel --seconds 1 --report " + report).status, 0);
    EXPECT_EQ(FileText(report).substr(0, 1), "{");
}

TEST_F(BrokenInput, BrokenScriptsNameTheScript)
{
    const struct {
        const char* what;
        std::string text, line;
    } cases[] = {
        {"a time beyond a double", R"({ "events": [ { "t": 1e999, "type": "down", "x": 1, "y": 2 } ] })",
         ": bad JSON: number overflow parsing '1e999'"},
        {"a coordinate beyond a double", R"({ "events": [ { "t": 1, "type": "down", "x": -1e999, "y": 2 } ] })",
         ": bad JSON: number overflow parsing '-1e999'"},
        {"text that is not UTF-8", "{ \"prefs\": { \"tournament\": \"\xff\xfe\" } }", ":1:"},
        // A recording would write the infinite pixel it becomes as null, and refuse to replay it.
        {"a coordinate beyond a float", R"({ "events": [ { "t": 0.6, "type": "move", "x": 1e39, "y": 300 } ] })",
         ": event 0: \"x\" must be a number of pixels"},
        {"a key no step has", R"({ "events": [ { "t": 0.5, "type": "down", "x": 1, "y": 2, "pressure": 1 } ] })",
         ": event 0: unknown key \"pressure\""},
        {"a pointer's key on a click",
         R"({ "events": [ { "t": 0.5, "type": "up", "x": 1, "y": 2 }, { "t": 1, "type": "click", "button": "B", "x": 5 } ] })",
         ": event 1: unknown key \"x\""},
        {"a click's key on a press", R"({ "events": [ { "t": 0.5, "type": "down", "x": 1, "y": 2, "button": "B" } ] })",
         ": event 0: unknown key \"button\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string script = Write("script.json", c.text);
        ExpectOneLine(Play("--scene ClassicLevel --seconds 1 --input " + script), script + c.line);
    }
}

// A folder, a pipe or a device where a file belongs is refused at once with
// one line naming it: none is read whole into memory, and a pipe does not
// keep the game waiting for a writer.
TEST_F(BrokenInput, PathsThatAreNotRegularFilesAreRefusedNamingThem)
{
    fs::create_directory(dir / "emptydir");
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
    const std::string assets = "--assets " + assetsDir.string() + " --scene ClassicLevel --seconds 1";
    const struct {
        const char* what;
        std::string made;  // a file of the assets made a folder
        std::string args, names;
    } cases[] = {
        {"a folder as the script", "", "--seconds 1 --input " + (dir / "emptydir").string(),
         (dir / "emptydir").string() + ": not a regular file but a folder"},
        {"a pipe as the script", "", "--seconds 1 --input " + (dir / "pipe").string(),
         (dir / "pipe").string() + ": not a regular file but a pipe"},
        {"a pipe as the session", "", "--replay " + (dir / "pipe").string(),
         (dir / "pipe").string() + ": not a regular file but a pipe"},
        {"a device as the session", "", "--replay /dev/zero", "/dev/zero: not a regular file but a device"},
        {"a folder as the level", "scenes/ClassicLevel.json", assets, "ClassicLevel.json: not a regular file but a folder"},
        {"a folder as a template", "templates/Puck.json", assets, "Puck.json: not a regular file but a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path made = assetsDir / c.made;
        const std::string original = c.made.empty() ? "" : FileText(made);
        if (!c.made.empty()) {
            fs::remove(made);
            fs::create_directory(made);
        }
        ExpectOneLine(Play(c.args), c.names);
        if (!c.made.empty()) {
            fs::remove(made);
            std::ofstream(made, std::ios::binary) << original;
        }
    }
}

// A run stopped by an error prints that line alone, though the log has
// errors of its own by then (an unusable saved value); hockey.log keeps them.
TEST_F(BrokenInput, AFatalErrorIsTheOnlyLinePrinted)
{
    {
        fs::create_directories(dir / "data");
        platform::Log log;
        platform::PreferenceStore store((dir / "data" / "prefs.sqlite").string(), log);
        store.SetString("level", "three");
    }
    const std::string script = Write("click.json", R"({ "events": [ { "t": 1, "type": "click", "button": "Nowhere" } ] })");
    ExpectOneLine(Play("--scene ClassicLevel --seconds 2 --input " + script), script + ": event 0 (click \"Nowhere\")");
    EXPECT_NE(FileText(dir / "data" / "hockey.log").find("'level'"), std::string::npos);
    // A run that completes prints the log's errors as it ends.
    const CommandResult done = Play("--scene ClassicLevel --seconds 1");
    EXPECT_EQ(done.status, 0);
    EXPECT_NE(done.output.find("'level'"), std::string::npos) << done.output;
}

// Saves edited by hand: nothing stops the game. A value that cannot be used
// is read as missing with one log line naming its key; the others are kept.
TEST_F(BrokenInput, EditedSavesArePlayedAndTheUnusableOnesReadAsMissing)
{
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    {
        // The folder has to exist before the store opens its file there, and the block ends the
        // store's life before the game opens the same file.
        fs::create_directories(dir / "data");
        platform::Log log;
        platform::PreferenceStore store((dir / "data" / "prefs.sqlite").string(), log);
        store.SetInt("level", kMax);             // its next level does not fit
        store.SetInt("coins", kMax - 10);         // a reward would pass the largest balance
        store.SetInt("botSubstractLevel", kMin);  // the bot's level sum passes 32 bits
        // Text under a key that is read as an integer: wrong in type, whatever its bytes.
        store.SetString("tournamentsWin", "\xff\xfe");
        store.SetString("tournament", "{\"Id\": 1e999, \"name\": \"\xff\"}");
    }
    // The script holds no events, so the autopilot alone plays. The run has to last until a match
    // has ended and its reward is paid, as the level and balance checks rest on that.
    const std::string script = Write("win.json", R"({ "events": [] })");
    const CommandResult run = Play("--scene ClassicLevel --autoplay --seconds 70 --input " + script + " --report " +
                                   (dir / "r.json").string());
    // Stops on failure, because the report read next may then not have been written.
    ASSERT_EQ(run.status, 0) << run.output;
    const json report = json::parse(FileText(dir / "r.json"));
    std::string log;
    for (const auto& line : report["log"])
        log += line.get<std::string>() + "\n";
    for (const char* key : {"'level': 2147483647 is outside 0..2147483646", "'tournamentsWin': a string is not an integer"}) {
        SCOPED_TRACE(key);
        // The second search starts just past the first hit and must find nothing. If the key is
        // missing altogether, npos + 1 wraps to 0 and that search finds nothing either, so only
        // the first check fails.
        const std::size_t at = log.find(key);
        EXPECT_NE(at, std::string::npos) << log;
        EXPECT_EQ(log.find(key, at + 1), std::string::npos) << "one line per key";
    }
    EXPECT_NE(log.find("Stored tournament cannot be played"), std::string::npos) << log;
    // The level read as missing counts from 0: one match later it is 1; the
    // reward stops at the largest balance (the autopilot may go on to buy a
    // tournament with it).
    EXPECT_EQ(report["prefs"]["level"], 1);
    // Stays null until the first reward is met, and the null test then keeps later ones out. The
    // final balance would not do, as coins may have been spent by then.
    json reward;
    for (const auto& e : report["events"])
        if (e["type"] == "coins" && e["source"] == "reward" && reward.is_null())
            reward = e;
    ASSERT_FALSE(reward.is_null());
    // The balance was stored 10 below the largest value, so landing exactly on the largest shows
    // the reward was cut off there and did not wrap round.
    EXPECT_EQ(reward["balance"], kMax);
    // Extreme but usable, so the stored value is still there after the match.
    EXPECT_EQ(report["prefs"]["botSubstractLevel"], kMin);
}

} // namespace
