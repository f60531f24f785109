// Feeds the real executable broken scene files and templates, input scripts
// and saved values, and checks how every run ends: exit 0, or exit 2 with one
// line that names the file (or script step) it is about; never a signal, a
// sanitizer report, a hang or a message without a place. Run in the sanitizer
// build, this is where memory faults show.
//
// The test command plays a few of each with a fixed seed. By hand, as many as
// you like:  HOCKEY_FUZZ_SCENES=10000 HOCKEY_FUZZ_SCRIPTS=3000 HOCKEY_FUZZ_STORES=1000
//            HOCKEY_FUZZ_SEED=7 HOCKEY_FUZZ_JOBS=6 HOCKEY_FUZZ_KEEP=/tmp/cases
//            ./build-sanitize/tests/hockey_tests --gtest_filter='InputFuzz*'
// HOCKEY_FUZZ_KEEP keeps every failing case's files there; HOCKEY_FUZZ_EXE plays
// another build's executable (the sanitizer build's) from this test binary.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include "app/TempFolder.h"
#include "fuzz/ChildRuns.h"
#include "fuzz/JsonMutator.h"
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

    std::vector<std::string> Game(const fs::path& dir, const std::vector<std::string>& more) const
    {
        const char* exe = std::getenv("HOCKEY_FUZZ_EXE");
        std::vector<std::string> argv{exe && *exe ? exe : HOCKEY_EXE, "--headless", "--data-dir", (dir / "data").string()};
        argv.insert(argv.end(), more.begin(), more.end());
        return argv;
    }

    // Empty when the run ended as it may; otherwise what went wrong.
    static std::string Verdict(const ChildRuns::Outcome& o, const std::string& place)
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
        const std::size_t newline = o.errors.find('\n');
        if (newline == std::string::npos || newline + 1 != o.errors.size())
            return "not one line on standard error";
        // place: the names, any one of which the message must hold, split by '|'.
        for (std::size_t from = 0, bar = 0; bar != std::string::npos; from = bar + 1) {
            bar = place.find('|', from);
            if (o.errors.find(place.substr(from, bar == std::string::npos ? bar : bar - from)) != std::string::npos)
                return "";
        }
        return "the message does not name " + place;
    }

    // Runs the jobs; the failures, with the files of each kept if asked.
    void Judge(std::vector<ChildRuns::Job> jobs, std::vector<std::string> places, std::vector<fs::path> cases)
    {
        const char* keep = std::getenv("HOCKEY_FUZZ_KEEP");
        for (std::size_t i = 0; i < jobs.size(); ++i) {
            jobs[i].done = [this, i, keep, place = places[i], dir = cases[i]](const ChildRuns::Outcome& o) {
                const std::string verdict = Verdict(o, place);
                ++counts_[verdict.empty() ? (o.exitStatus == 0 ? "exit 0" : "exit 2, placed") : verdict];
                if (verdict.empty())
                    return;
                ADD_FAILURE() << "case " << i << " (" << dir.filename().string() << "): " << verdict << "\n"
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
};

TEST_F(InputFuzz, BrokenScenesAndTemplatesEndCleanly)
{
    std::vector<fs::path> files;
    for (const char* folder : {"scenes", "templates"})
        for (const auto& entry : fs::directory_iterator(fs::path(HOCKEY_SOURCE_ASSETS) / folder)) {
            const std::string stem = entry.path().stem().string();
            const bool inBuild = std::find(scenes_.begin(), scenes_.end(), stem) != scenes_.end();
            if (std::string(folder) == "templates" || inBuild || stem == "build")
                files.push_back(entry.path());
        }
    std::sort(files.begin(), files.end());
    std::map<fs::path, json> docs;
    for (const fs::path& f : files)
        docs[f] = json::parse(Read(f));

    std::vector<ChildRuns::Job> jobs;
    std::vector<std::string> places;
    std::vector<fs::path> cases;
    const std::size_t count = Setting("HOCKEY_FUZZ_SCENES", 24);
    for (std::size_t i = 0; i < count; ++i) {
        const fs::path& file = files[mutator_.Below(files.size())];
        const fs::path dir = work_.Path() / ("scene-" + std::to_string(i));
        const fs::path assets = LinkedAssets(dir);
        const fs::path target = assets / file.parent_path().filename() / file.filename();
        fs::remove(target);
        Write(target, mutator_.Mutate(docs[file]));
        const std::string stem = file.stem().string();
        const bool scene = std::find(scenes_.begin(), scenes_.end(), stem) != scenes_.end();
        const std::string start = scene ? stem : Pick(scenes_);
        jobs.push_back({Game(dir, {"--assets", assets.string(), "--scene", start, "--autoplay", "--seconds", "2"}),
                        (dir / "errors.txt").string(), {}});
        // A broken template may surface as a part missing from the scene that places it.
        places.push_back(scene ? file.filename().string() : file.filename().string() + "|" + start + ".json");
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
        const double x = static_cast<double>(m.Below(540)), y = static_cast<double>(m.Below(960));
        events.push_back({{"t", t}, {"type", "down"}, {"x", x}, {"y", y}});
        if (m.OneIn(3))  // a second finger
            events.push_back({{"t", t + 0.05}, {"type", "down"}, {"x", x + 40}, {"y", y - 60}});
        for (std::size_t move = m.Below(4); move > 0; --move)
            events.push_back({{"t", t += 0.05}, {"type", "move"}, {"x", x - 200.0 + m.Below(400)},
                              {"y", y - 200.0 + m.Below(400)}});
        events.push_back({{"t", t += 0.1}, {"type", "up"}, {"x", x}, {"y", y - 100}});
        if (m.OneIn(3))
            events.push_back({{"t", t}, {"type", "up"}, {"x", x}, {"y", y}});
        if (m.OneIn(5))
            events.push_back({{"t", t += 0.1}, {"type", "click"}, {"button", m.OneIn(2) ? "NextButton" : "Nope"}});
        t += 0.3;
    }
    json script = {{"events", events}};
    if (m.OneIn(2))
        script["prefs"] = {{"level", static_cast<int>(m.Below(12))}, {"coins", static_cast<int>(m.Below(500))}};
    return script;
}

TEST_F(InputFuzz, BrokenInputScriptsEndCleanly)
{
    std::vector<ChildRuns::Job> jobs;
    std::vector<std::string> places;
    std::vector<fs::path> cases;
    const std::size_t count = Setting("HOCKEY_FUZZ_SCRIPTS", 12);
    for (std::size_t i = 0; i < count; ++i) {
        const fs::path dir = work_.Path() / ("script-" + std::to_string(i));
        fs::create_directories(dir);
        const json script = SomeScript(mutator_);
        Write(dir / "script.json", mutator_.OneIn(5) ? script.dump() : mutator_.Mutate(script));
        std::vector<std::string> args{"--input", (dir / "script.json").string(), "--scene", Pick(scenes_),
                                      "--seconds", "3"};
        if (mutator_.OneIn(3))
            args.push_back("--autoplay");
        jobs.push_back({Game(dir, args), (dir / "errors.txt").string(), {}});
        places.push_back("script.json");
        cases.push_back(dir);
    }
    Judge(std::move(jobs), places, cases);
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

} // namespace
