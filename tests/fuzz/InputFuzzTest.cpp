// Feeds the real executable broken scene files and templates, input scripts
// and saved values, and checks how every run ends: exit 0, or exit 2 with one
// line that names the file (or script step) it is about; never a signal, a
// sanitizer report, a hang or a message without a place. Run in the sanitizer
// build, this is where memory faults show.
//
// Every script that plays through is replayed from its recording, which must
// give the same report (its data folder aside). The test command plays a few
// of each with a fixed seed. By hand, as many as you like:
//            HOCKEY_FUZZ_SCENES=10000 HOCKEY_FUZZ_SCRIPTS=3000 HOCKEY_FUZZ_STORES=1000
//            HOCKEY_FUZZ_LINES=500 HOCKEY_FUZZ_SEED=7 HOCKEY_FUZZ_JOBS=6 HOCKEY_FUZZ_KEEP=/tmp/cases
//            ./build-sanitize/tests/hockey_tests --gtest_filter='InputFuzz*'
// HOCKEY_FUZZ_KEEP keeps every failing case's files there; HOCKEY_FUZZ_EXE plays
// another build's executable (the sanitizer build's) from this test binary.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include "app/TempFolder.h"
#include "fuzz/ChildRuns.h"
#include "fuzz/JsonMutator.h"
#include "fuzz/PartRemovals.h"
#include "fuzz/ReplayCheck.h"
#include "platform/services/Log.h"
#include "platform/store/PreferenceStore.h"

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

namespace {

std::size_t Setting(const char* name, std::size_t fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? static_cast<std::size_t>(std::strtoull(value, nullptr, 10)) : fallback;
}

std::string Read(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// Runs of the game on broken input and the verdict on each.
class InputFuzz : public ::testing::Test {
protected:
    InputFuzz()
        : seed_(static_cast<std::uint32_t>(Setting("HOCKEY_FUZZ_SEED", 20261225))),
          runs_(static_cast<int>(Setting("HOCKEY_FUZZ_JOBS", 4)), 20.0)
    {
        const json build = json::parse(Read(fs::path(HOCKEY_SOURCE_ASSETS) / "scenes" / "build.json"));
        for (const auto& name : build["scenes"])
            scenes_.push_back(name.get<std::string>());
    }

    // A copy of the game's assets made of links, so a mutant replaces one file.
    fs::path LinkedAssets(const fs::path& dir) const
    {
        const fs::path assets = dir / "assets";
        for (const auto& entry : fs::recursive_directory_iterator(HOCKEY_SOURCE_ASSETS)) {
            const fs::path to = assets / fs::relative(entry.path(), HOCKEY_SOURCE_ASSETS);
            if (entry.is_directory())
                fs::create_directories(to);
            else
                fs::create_symlink(entry.path(), to);
        }
        return assets;
    }

    bool IsScene(const fs::path& file) const
    {
        return file.parent_path().filename() == "scenes" &&
               std::find(scenes_.begin(), scenes_.end(), file.stem().string()) != scenes_.end();
    }

    // The files a level is made of: the build's scenes, the build list and the templates.
    std::map<fs::path, json> AssetDocs() const
    {
        std::map<fs::path, json> docs;
        for (const char* folder : {"scenes", "templates"})
            for (const auto& entry : fs::directory_iterator(fs::path(HOCKEY_SOURCE_ASSETS) / folder))
                if (std::string(folder) == "templates" || IsScene(entry.path()) || entry.path().stem() == "build")
                    docs[entry.path()] = json::parse(Read(entry.path()));
        return docs;
    }

    // The scenes a template ends up in, through other templates too.
    std::map<std::string, std::set<std::string>> PlacedIn(const std::map<fs::path, json>& docs) const
    {
        std::map<std::string, std::set<std::string>> placedIn;
        std::function<void(const json&, const std::string&)> place = [&](const json& node, const std::string& scene) {
            if (node.is_object())
                if (const auto name = node.find("template"); name != node.end() && name->is_string())
                    if (placedIn[name->get<std::string>()].insert(scene).second)
                        place(docs.at(fs::path(HOCKEY_SOURCE_ASSETS) / "templates" / (name->get<std::string>() + ".json")),
                              scene);
            if (node.is_structured())
                for (const json& child : node)
                    place(child, scene);
        };
        for (const auto& [file, doc] : docs)
            if (IsScene(file))
                place(doc, file.stem().string());
        return placedIn;
    }

    // The scenes each scene of the build goes on to in a fuzzed run's time
    // when nothing is broken (the loader to the level it starts), as the
    // game's report of a clean run tells them.
    std::map<std::string, std::set<std::string>> ScenesReached()
    {
        std::vector<ChildRuns::Job> jobs;
        std::map<std::string, std::set<std::string>> reached;
        for (const std::string& scene : scenes_) {
            const fs::path dir = work_.Path() / ("clean-" + scene);
            fs::create_directories(dir);
            jobs.push_back({Game(dir, {"--scene", scene, "--autoplay", "--seconds", "2", "--report",
                                       (dir / "report.json").string()}),
                            (dir / "errors.txt").string(),
                            [&reached, scene, dir](const ChildRuns::Outcome& o) {
                                ASSERT_EQ(o.exitStatus, 0) << scene << " does not play cleanly: " << o.errors;
                                const json report = json::parse(Read(dir / "report.json"));
                                for (const json& event : report["events"])
                                    if (event["type"] == "scene_loaded" && event["name"] != scene)
                                        reached[scene].insert(event["name"].get<std::string>());
                            }});
        }
        runs_.RunAll(std::move(jobs));
        return reached;
    }

    // What a message about a broken template may name: the template, the
    // scene the run starts in, or a scene that one goes on to and that places
    // the template (a part missing from the scene that places it).
    static std::string TemplatePlace(const fs::path& file, const std::string& start,
                                     const std::map<std::string, std::set<std::string>>& placedIn,
                                     const std::map<std::string, std::set<std::string>>& reached)
    {
        std::string place = file.filename().string() + "|" + start + ".json";
        const auto placing = placedIn.find(file.stem().string());
        if (const auto next = reached.find(start); next != reached.end() && placing != placedIn.end())
            for (const std::string& scene : next->second)
                if (placing->second.count(scene))
                    place += "|" + scene + ".json";
        return place;
    }

    // The game's assets in dir with one file's text replaced; the assets folder.
    fs::path Replaced(const fs::path& dir, const fs::path& file, const std::string& text) const
    {
        const fs::path assets = LinkedAssets(dir);
        const fs::path target = assets / file.parent_path().filename() / file.filename();
        fs::remove(target);
        Write(target, text);
        return assets;
    }

    // What may stand where a file belongs and is none: a folder, a pipe
    // nobody writes to or reads, a device that never ends (a link to /dev/zero).
    void MakeNotAFile(const fs::path& path)
    {
        std::error_code ec;
        fs::remove(path, ec);
        fs::create_directories(path.parent_path(), ec);
        switch (mutator_.Below(3)) {
        case 0: fs::create_directory(path); break;
        case 1: mkfifo(path.c_str(), 0600); break;
        default: fs::create_symlink("/dev/zero", path); break;
        }
    }

    static std::string DataFolder(const fs::path& dir) { return (dir / "data").string(); }

    std::vector<std::string> Game(const fs::path& dir, const std::vector<std::string>& more) const
    {
        const char* exe = std::getenv("HOCKEY_FUZZ_EXE");
        std::vector<std::string> argv{exe && *exe ? exe : HOCKEY_EXE, "--headless", "--data-dir", DataFolder(dir)};
        argv.insert(argv.end(), more.begin(), more.end());
        return argv;
    }

    // Empty when the run ended as it may; otherwise what went wrong.
    std::string Verdict(const ChildRuns::Outcome& o, const std::string& place) const
    {
        if (o.timedOut)
            return "ran past its time";
        if (o.signal != 0)
            return "killed by signal " + std::to_string(o.signal);
        if (o.errors.find("Sanitizer") != std::string::npos || o.errors.find("runtime error:") != std::string::npos)
            return "sanitizer report";
        if (o.exitStatus == 0)
            return "";
        if (o.exitStatus != 2)
            return "exit status " + std::to_string(o.exitStatus);
        std::string message = o.errors;
        if (const std::size_t before = message.rfind('\n', message.size() - 2);
            logLinesBefore_ && message.size() > 1 && before != std::string::npos)
            message.erase(0, before + 1);
        const std::size_t newline = message.find('\n');
        if (newline == std::string::npos || newline + 1 != message.size())
            return "not one line on standard error";
        // place: the names, any one of which the message must hold, split by '|'.
        for (std::size_t from = 0, bar = 0; bar != std::string::npos; from = bar + 1) {
            bar = place.find('|', from);
            if (message.find(place.substr(from, bar == std::string::npos ? bar : bar - from)) != std::string::npos)
                return "";
        }
        return "the message does not name " + place;
    }

    // Runs the jobs; the failures, with the files of each kept if asked.
    // passed, when given, judges further a run that exited 0.
    void Judge(std::vector<ChildRuns::Job> jobs, std::vector<std::string> places, std::vector<fs::path> cases,
               const std::function<std::string(const fs::path&)>& passed = {})
    {
        const char* keep = std::getenv("HOCKEY_FUZZ_KEEP");
        for (std::size_t i = 0; i < jobs.size(); ++i) {
            jobs[i].done = [this, i, keep, passed, place = places[i], dir = cases[i]](const ChildRuns::Outcome& o) {
                std::string verdict = Verdict(o, place);
                if (verdict.empty() && o.exitStatus == 0 && passed)
                    verdict = passed(dir);
                ++counts_[verdict.empty() ? (o.exitStatus == 0 ? "exit 0" : "exit 2, placed") : verdict];
                if (verdict.empty())
                    return;
                ADD_FAILURE() << "case " << i << " (" << dir.filename().string() << "): " << verdict << "\n"
                              << Read(dir / "what.txt")
                              << o.errors.substr(0, 2000);
                if (keep) {
                    std::error_code ec;
                    fs::create_directories(keep, ec);
                    fs::copy(dir, fs::path(keep) / dir.filename(),
                             fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
                }
            };
        }
        runs_.RunAll(std::move(jobs));
        for (const auto& [outcome, count] : counts_)
            std::cout << "  " << count << " x " << outcome << '\n';
    }

    std::string Pick(const std::vector<std::string>& list) { return list[mutator_.Below(list.size())]; }

    std::uint32_t seed_;
    JsonMutator mutator_{seed_};
    ChildRuns runs_;
    TempFolder work_;
    std::vector<std::string> scenes_;
    std::map<std::string, std::size_t> counts_;
    // The run may log before its one-line error (an Animator tells what its states miss).
    bool logLinesBefore_ = false;
};

TEST_F(InputFuzz, BrokenScenesAndTemplatesEndCleanly)
{
    const std::map<fs::path, json> docs = AssetDocs();
    const std::map<std::string, std::set<std::string>> placedIn = PlacedIn(docs);
    const std::map<std::string, std::set<std::string>> reached = ScenesReached();
    std::vector<fs::path> files;
    for (const auto& entry : docs)
        files.push_back(entry.first);

    std::vector<ChildRuns::Job> jobs;
    std::vector<std::string> places;
    std::vector<fs::path> cases;
    const std::size_t count = Setting("HOCKEY_FUZZ_SCENES", 24);
    for (std::size_t i = 0; i < count; ++i) {
        const fs::path& file = files[mutator_.Below(files.size())];
        const fs::path dir = work_.Path() / ("scene-" + std::to_string(i));
        const std::string start = IsScene(file) ? file.stem().string() : Pick(scenes_);
        const fs::path assets = Replaced(dir, file, mutator_.Mutate(docs.at(file)));
        if (mutator_.OneIn(20))
            MakeNotAFile(assets / file.parent_path().filename() / file.filename());
        jobs.push_back({Game(dir, {"--assets", assets.string(), "--scene", start, "--autoplay", "--seconds", "2"}),
                        (dir / "errors.txt").string(), {}});
        places.push_back(IsScene(file) ? file.filename().string() : TemplatePlace(file, start, placedIn, reached));
        cases.push_back(dir);
    }
    Judge(std::move(jobs), places, cases);
}

// The place check on its own: a message about a broken template names the
// template, the scene the run starts in, or a scene that one goes on to and
// that places the template. The tutorial, where the loader goes on a fresh
// start, places the puck but no bot; the classic level is never reached.
TEST_F(InputFuzz, AMessageIsPlacedOnlyWhereTheRunCouldBreak)
{
    const std::map<std::string, std::set<std::string>> placedIn = PlacedIn(AssetDocs());
    const std::map<std::string, std::set<std::string>> reached = ScenesReached();
    const std::string missing = "Main Camera: MainCamera needs a Puck in the scene\n";
    struct Case {
        const char* template_;
        const char* start;
        std::string errors;
        std::string verdict;  // its start: empty when the message is placed
    };
    const Case cases[] = {
        {"Puck", "Loader", "hockey: a/scenes/TutorialLevel.json: " + missing, ""},
        {"Puck", "Loader", "hockey: a/templates/Puck.json: object 'Puck': no name\n", ""},
        {"Puck", "TutorialLevel", "hockey: a/scenes/TutorialLevel.json: " + missing, ""},
        {"Puck", "Loader", "hockey: a/scenes/ClassicLevel.json: " + missing, "the message does not name"},
        {"Puck", "ClassicLevel", "hockey: a/scenes/TutorialLevel.json: " + missing, "the message does not name"},
        {"BotPlayer", "Loader", "hockey: a/scenes/TutorialLevel.json: " + missing, "the message does not name"},
        {"Puck", "Loader", "hockey: " + missing, "the message does not name"},
        {"Puck", "Loader", "hockey: a/scenes/TutorialLevel.json:\n" + missing, "not one line"},
    };
    for (const Case& c : cases) {
        ChildRuns::Outcome o;
        o.exitStatus = 2;
        o.errors = c.errors;
        const fs::path file = fs::path("templates") / (std::string(c.template_) + ".json");
        const std::string verdict = Verdict(o, TemplatePlace(file, c.start, placedIn, reached));
        EXPECT_EQ(c.verdict.empty() ? verdict : verdict.substr(0, c.verdict.size()), c.verdict)
            << c.template_ << " from " << c.start << ": " << c.errors;
    }
}

// A level made without one of its parts: an object, a component or a
// reference taken out. The test command plays a few; every one of them:
// HOCKEY_FUZZ_GAPS=100000. Each plays up to HOCKEY_FUZZ_GAP_SECONDS (300),
// through the levels the autopilot reaches.
TEST_F(InputFuzz, ScenesMissingAPartEndCleanly)
{
    logLinesBefore_ = true;
    const std::map<fs::path, json> docs = AssetDocs();
    const std::map<std::string, std::set<std::string>> placedIn = PlacedIn(docs);

    struct Gap {
        fs::path file;
        PartRemovals::Removal removal;
        std::string scene;
        std::string place;  // the files the message may name: the play goes on to other scenes
    };
    std::vector<Gap> gaps;
    for (const auto& [file, doc] : docs) {
        const auto placing = placedIn.find(file.stem().string());
        const std::set<std::string> scenes = IsScene(file)               ? std::set<std::string>{file.stem().string()}
                                             : placing != placedIn.end() ? placing->second
                                                                         : std::set<std::string>{};
        std::string place = file.filename().string();
        for (const std::string& scene : scenes)
            place += "|" + scene + ".json";
        for (PartRemovals::Removal& removal : PartRemovals::Of(doc)) {
            if (scenes.empty())
                break;
            const std::string scene = *std::next(scenes.begin(), static_cast<long>(mutator_.Below(scenes.size())));
            gaps.push_back({file, std::move(removal), scene, place});
        }
    }
    const std::size_t count = std::min(Setting("HOCKEY_FUZZ_GAPS", 16), gaps.size());
    std::cout << "  " << count << " of " << gaps.size() << " parts taken out\n";
    for (std::size_t i = 0; i < count; ++i)  // a few at random, or all of them
        std::swap(gaps[i], gaps[i + mutator_.Below(gaps.size() - i)]);

    std::vector<ChildRuns::Job> jobs;
    std::vector<std::string> places;
    std::vector<fs::path> cases;
    // Ended at any moment: mid-match, on a result screen, with a finger held.
    const std::size_t longest = Setting("HOCKEY_FUZZ_GAP_SECONDS", 300);
    for (std::size_t i = 0; i < count; ++i) {
        const Gap& gap = gaps[i];
        const fs::path dir = work_.Path() / ("gap-" + std::to_string(i));
        const fs::path assets = Replaced(dir, gap.file, PartRemovals::Apply(docs.at(gap.file), gap.removal).dump());
        // From some saved progress: the tutorial's hints, the bot's strength, a
        // tournament bought at once.
        const json prefs = {{"level", static_cast<int>(mutator_.Below(12))},
                            {"coins", static_cast<int>(mutator_.Below(2000))}};
        Write(dir / "prefs.json", json({{"events", json::array()}, {"prefs", prefs}}).dump());
        const std::vector<std::string> argv =
            Game(dir, {"--assets", assets.string(), "--scene", gap.scene, "--autoplay", "--input",
                       (dir / "prefs.json").string(), "--seconds", std::to_string(1 + mutator_.Below(longest))});
        std::string what = gap.file.filename().string() + ": " + gap.removal.what + "\n";
        for (const std::string& arg : argv)
            what += arg + " ";
        Write(dir / "what.txt", what + "\n");
        jobs.push_back({argv, (dir / "errors.txt").string(), {}});
        places.push_back(gap.place);
        cases.push_back(dir);
    }
    Judge(std::move(jobs), places, cases);
}

// A person's gestures and taps, then broken further.
json SomeScript(JsonMutator& m)
{
    json events = json::array();
    double t = 0.2;
    for (std::size_t gesture = 1 + m.Below(4); gesture > 0; --gesture) {
        // Now and then a place past a float's range.
        const double x = m.OneIn(40) ? 1e39 : static_cast<double>(m.Below(540));
        const double y = m.OneIn(40) ? -4e38 : static_cast<double>(m.Below(960));
        events.push_back({{"t", t}, {"type", "down"}, {"x", x}, {"y", y}});
        const bool secondFinger = m.OneIn(3);
        if (secondFinger) {  // a second finger, as the window tells it or as a plain press
            events.push_back({{"t", t + 0.05}, {"type", "down"}, {"x", x + 40}, {"y", y - 60}});
            if (m.OneIn(2))
                events.back()["finger"] = 2;
        }
        for (std::size_t move = m.Below(4); move > 0; --move)
            events.push_back({{"t", t += 0.05}, {"type", "move"}, {"x", x - 200.0 + m.Below(400)},
                              {"y", y - 200.0 + m.Below(400)}});
        events.push_back({{"t", t += 0.1}, {"type", "up"}, {"x", x}, {"y", y - 100}});
        if (m.OneIn(3)) {
            events.push_back({{"t", t}, {"type", "up"}, {"x", x + 40}, {"y", y - 60}});
            if (secondFinger && m.OneIn(2))
                events.back()["finger"] = 2;
        }
        if (m.OneIn(5))
            events.push_back({{"t", t += 0.1}, {"type", "click"}, {"button", m.OneIn(2) ? "NextButton" : "Nope"}});
        t += 0.3;
    }
    json script = {{"events", events}};
    if (m.OneIn(2))
        script["prefs"] = {{"level", static_cast<int>(m.Below(12))}, {"coins", static_cast<int>(m.Below(500))}};
    return script;
}

// A script is played as an input script, or as a session file to replay; a
// folder, a pipe or a device stands in for it now and then. A script that
// plays through was recorded, and its recording must replay to the same report.
TEST_F(InputFuzz, BrokenInputScriptsEndCleanly)
{
    std::vector<ChildRuns::Job> jobs;
    std::vector<std::string> places;
    std::vector<fs::path> cases;
    std::set<fs::path> recorded;
    const std::size_t count = Setting("HOCKEY_FUZZ_SCRIPTS", 12);
    for (std::size_t i = 0; i < count; ++i) {
        const fs::path dir = work_.Path() / ("script-" + std::to_string(i));
        fs::create_directories(dir);
        const json script = SomeScript(mutator_);
        Write(dir / "script.json", mutator_.OneIn(5) ? script.dump() : mutator_.Mutate(script));
        if (mutator_.OneIn(20))
            MakeNotAFile(dir / "script.json");
        std::vector<std::string> args;
        if (mutator_.OneIn(4)) {
            args = {"--replay", (dir / "script.json").string(), "--frames", "180"};
        } else {
            args = {"--input", (dir / "script.json").string(), "--scene", Pick(scenes_), "--seconds", "3",
                    "--record", (dir / "session.jsonl").string(), "--report", (dir / "report.json").string()};
            if (mutator_.OneIn(3))
                args.push_back("--autoplay");
            recorded.insert(dir);
        }
        jobs.push_back({Game(dir, args), (dir / "errors.txt").string(), {}});
        places.push_back("script.json");
        cases.push_back(dir);
    }
    std::vector<fs::path> played;
    Judge(std::move(jobs), places, cases, [&](const fs::path& dir) {
        if (recorded.count(dir))
            played.push_back(dir);
        return std::string();
    });

    // Each recording of a script that played through, replayed.
    jobs.clear();
    places.clear();
    for (const fs::path& dir : played) {
        std::string what = Read(dir / "script.json").substr(0, 4000);
        Write(dir / "what.txt", "the replay of the recording of this script:\n" + what + "\n");
        jobs.push_back({Game(dir / "replay", {"--replay", (dir / "session.jsonl").string(), "--report",
                                              (dir / "replayed.json").string()}),
                        (dir / "replay-errors.txt").string(),
                        {}});
        places.push_back("session.jsonl");
    }
    std::cout << "  " << played.size() << " recordings replayed:\n";
    counts_.clear();
    Judge(std::move(jobs), places, played, [this](const fs::path& dir) {
        return ReplayCheck::Difference(Read(dir / "report.json"), DataFolder(dir), Read(dir / "replayed.json"),
                                       DataFolder(dir / "replay"));
    });
}

// Saved values as a hand-edited or damaged store could hold them: integers
// at and past every sensible range, strings where integers belong and the
// reverse, text that is not UTF-8 or not the JSON it should be.
TEST_F(InputFuzz, OddSavedValuesNeverStopTheGame)
{
    const std::vector<std::string> keys{"level",          "coins",           "tournament", "tournamentsWin",
                                        "tournamentTeamId", "botSubstractLevel", "sound", "tournamentMatch",
                                        "completeTutorial"};
    const std::int32_t max = std::numeric_limits<std::int32_t>::max(), min = std::numeric_limits<std::int32_t>::min();
    const std::vector<std::int32_t> numbers{0, 1, 2, 3, 11, 12, 13, 50, -1, -2, -13, max, max - 1, min, min + 1,
                                            1 << 30, -(1 << 30)};
    const json tournament = json::parse(Read(fs::path(HOCKEY_TEST_DATA) / "fuzz" / "tournament.json"));

    std::vector<ChildRuns::Job> jobs;
    std::vector<std::string> places;
    std::vector<fs::path> cases;
    const std::size_t count = Setting("HOCKEY_FUZZ_STORES", 8);
    for (std::size_t i = 0; i < count; ++i) {
        const fs::path dir = work_.Path() / ("store-" + std::to_string(i));
        fs::create_directories(dir / "data");
        {
            platform::Log log;
            platform::PreferenceStore store((dir / "data" / "prefs.sqlite").string(), log);
            for (const std::string& key : keys) {
                if (mutator_.OneIn(3))
                    continue;
                switch (mutator_.Below(5)) {
                case 0:
                    store.SetString(key, mutator_.Mutate(tournament));
                    break;
                case 1:
                    store.SetString(key, mutator_.OneIn(2) ? "12" : "\xff\xfe not text");
                    break;
                case 2:
                    store.SetString(key, tournament.dump());
                    break;
                default:
                    store.SetInt(key, numbers[mutator_.Below(numbers.size())]);
                    break;
                }
            }
        }
        const std::string start = mutator_.OneIn(3) ? "Tournament" : Pick(scenes_);
        jobs.push_back({Game(dir, {"--scene", start, "--autoplay", "--seconds", "3", "--report",
                                   (dir / "report.json").string()}),
                        (dir / "errors.txt").string(), {}});
        // A saved value never ends the run: no message names this.
        places.push_back("(a saved value never stops the game)");
        cases.push_back(dir);
    }
    Judge(std::move(jobs), places, cases);
}

// Command lines as people mistype them: flags with and without their values,
// "--flag=value", values that are the next flag, numbers out of range or not
// numbers, names with newlines or of a megabyte, paths to folders, pipes and
// devices. Every run ends in exit 0 or one line naming a flag it was given.
TEST_F(InputFuzz, MistypedCommandLinesEndCleanly)
{
    const std::vector<std::string> flags{"--scene", "--seed", "--data-dir", "--assets", "--input", "--autoplay",
                                         "--size", "--safe-area", "--frames", "--seconds", "--report", "--record",
                                         "--replay", "--screenshot", "--stats", "--debug", "--simulate", "--levels",
                                         "--jobs", "--out", "--simulate-worker", "--version", "--help", "--bogus"};
    std::vector<ChildRuns::Job> jobs;
    std::vector<std::string> places;
    std::vector<fs::path> cases;
    const std::size_t count = Setting("HOCKEY_FUZZ_LINES", 12);
    for (std::size_t i = 0; i < count; ++i) {
        const fs::path dir = work_.Path() / ("line-" + std::to_string(i));
        fs::create_directories(dir);
        MakeNotAFile(dir / "odd");
        // Short runs only: a long one asked for is no fault.
        const std::vector<std::string> values{"ClassicLevel", "Nowhere", "classiclevel", "1", "2", "0", "-1", "1e999",
                                              "nan", "99999999999999999999", "540x960", "0x0", "10,0,10,0", "1-3",
                                              "", (dir / "odd").string(), (dir / "none.json").string(),
                                              "two\nlines", std::string(100000, 'S'), "\xff\xfe"};
        std::vector<std::string> args;
        std::string place;
        for (std::size_t n = 1 + mutator_.Below(5); n > 0; --n) {
            const std::string flag = flags[mutator_.Below(flags.size())];
            place += (place.empty() ? "" : "|") + flag;
            std::string value = values[mutator_.Below(values.size())];
            // What the game writes stays in the case's folder.
            const bool writes = flag == "--data-dir" || flag == "--record" || flag == "--report" || flag == "--out" ||
                                flag == "--screenshot";
            if (writes && (value.empty() || value.front() != '/'))
                value = (dir / ("w" + value)).string();
            // A value left over is named as a flag (its first bytes, before any escaped one).
            const std::size_t plain = std::min<std::size_t>(value.find('\n'), 20);
            if (plain > 0)
                place += "|" + value.substr(0, plain);
            switch (mutator_.Below(4)) {
            case 0: args.push_back(flag); break;                  // no value, or the next flag as one
            case 1: args.push_back(flag + "=" + value); break;
            default: args.insert(args.end(), {flag, value}); break;
            }
        }
        std::string what;
        for (const std::string& arg : args)
            what += arg.substr(0, 200) + " ";
        Write(dir / "what.txt", what + "\n");
        // The run's own data folder and length first: what the line gives
        // instead comes later and holds (frames hold over seconds).
        std::vector<std::string> argv = Game(dir, {"--frames", "120"});
        argv.insert(argv.end(), args.begin(), args.end());
        jobs.push_back({argv, (dir / "errors.txt").string(), {}});
        places.push_back(place + "|" + (dir / "odd").string() + "|none.json|scene");
        cases.push_back(dir);
    }
    Judge(std::move(jobs), places, cases);
}

} // namespace
