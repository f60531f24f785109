#include "app/Simulator.h"

#include <poll.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <csignal>
#include <utility>
#include <vector>
#include <nlohmann/json.hpp>
#include "app/BalanceTable.h"
#include "app/ChildProcess.h"
#include "app/CommandLine.h"
#include "app/DataFolders.h"
#include "app/GameSession.h"
#include "app/RinkWatch.h"
#include "app/RunFolder.h"
#include "app/SimulationPlan.h"
#include "app/StopSignals.h"
#include "app/TempFolder.h"
#include "game/KeySave.h"
#include "game/LevelLoader.h"
#include "platform/engine/Engine.h"
#include "platform/scene/LoadError.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Journal.h"
#include "platform/store/PreferenceStore.h"


namespace fs = std::filesystem;

namespace {

// A match still going after this much play (unscaled seconds) is cut off and
// counted as unfinished: a level whose match never ends shows in the table
// instead of stalling the run.
constexpr double kMatchTimeLimit = 600.0;

using Clock = std::chrono::steady_clock;

// Measured on the steady clock, so a change of the system's time during a run does not distort it.
double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::string AssetsOf(const CommandLine& line, const std::string& executable)
{
    return line.assetsDir.empty() ? DataFolders::GameAssets(executable) : line.assetsDir;
}

// A missing "scenes" key or one of the wrong type ends up as a LoadError naming the file, just
// like broken JSON.
std::vector<std::string> BuildScenes(const std::string& assetsDir)
{
    const std::string file = (fs::path(assetsDir) / "scenes" / "build.json").string();
    std::ifstream in(file);
    if (!in)
        throw platform::LoadError(file + ": cannot be read");
    try {
        return nlohmann::json::parse(in).at("scenes").get<std::vector<std::string>>();
    } catch (const nlohmann::json::exception& e) {
        throw platform::LoadError(file + ": " + e.what());
    }
}

SimulationPlan PlanOf(const CommandLine& line, const std::vector<std::string>& build)
{
    SimulationPlan plan;
    plan.perLevel = *line.simulate;
    plan.from = line.levelFrom.value_or(1);
    plan.seed = line.seed;
    plan.shard = line.shard.value_or(1);
    plan.shards = line.shards.value_or(1);
    // Every level scene once by default.
    const int levelScenes = static_cast<int>(build.size()) - LevelLoader::_scenesBeforeLevels - LevelLoader::_scenesAfterLevels;
    if (levelScenes <= 0)
        throw platform::LoadError("the build has no level scenes (" + std::to_string(build.size()) + " scenes)");
    plan.to = line.levelTo.value_or(levelScenes);
    return plan;
}

// A match as a job reports it: its result, and what the rink watch saw.
struct Played {
    int index = 0;  // within its level
    BalanceTable::Match match;
    RinkWatch::Counts rink;
};

// Plays one match from the loader scene and tells how it went.
Played PlayMatch(const CommandLine& line, const std::string& executable, const std::string& dataDir,
                              int level, std::uint32_t seed)
{
    const Clock::time_point start = Clock::now();
    CommandLine match;
    match.headless = true;
    match.autoplay = true;
    match.arcadeOnly = true;
    match.seed = seed;
    match.dataDir = dataDir;
    match.assetsDir = line.assetsDir;
    match.width = line.width;
    match.height = line.height;
    GameSession session(match, executable);
    platform::Engine& engine = session.Engine();
    platform::PreferenceStore& store = engine.Store();
    store.SetInt(KeySave::level, level - 1);
    store.SetInt(KeySave::botSubstractLevel, 0);
    const std::int32_t coins = store.GetInt(KeySave::coins);
    const RinkWatch watch(engine);
    session.LoadFirstScene();
    // The game adds 1 to the stored level once it has settled the match.
    while (store.GetInt(KeySave::level) == level - 1 && engine.Clock().UnscaledTime() < kMatchTimeLimit)
        engine.Frame();

    BalanceTable::Match result;
    result.level = level;
    result.scene = engine.Scenes().ActiveName();
    result.finished = store.GetInt(KeySave::level) != level - 1;
    for (const platform::Journal::Entry& e : engine.Journal().Entries())
        if (e.type == "match_finished") {
            result.goalsFor = static_cast<int>(e.Int("user"));
            result.goalsAgainst = static_cast<int>(e.Int("bot"));
        }
    result.coins = store.GetInt(KeySave::coins) - coins;
    result.seconds = SecondsSince(start);
    return {0, result, watch.Seen()};
}

// A worker's line: "match LEVEL INDEX FINISHED FOR AGAINST COINS SECONDS SCENE
// OUTSIDE TOOFAST NOTFINITE GAINEDBOUNCE".
std::string Line(const Played& played, int index)
{
    const BalanceTable::Match& m = played.match;
    const RinkWatch::Counts& rink = played.rink;
    std::ostringstream out;
    out << "match " << m.level << ' ' << index << ' ' << (m.finished ? 1 : 0) << ' ' << m.goalsFor << ' '
        << m.goalsAgainst << ' ' << m.coins << ' ' << m.seconds << ' ' << m.scene << ' ' << rink.outside << ' '
        << rink.tooFast << ' ' << rink.notFinite << ' ' << rink.gainedBounce;
    return out.str();
}

Played ParseLine(const std::string& text, int job)
{
    std::istringstream in(text);
    std::string word;
    Played played;
    BalanceTable::Match& m = played.match;
    RinkWatch::Counts& rink = played.rink;
    int finished = 0;
    in >> word >> m.level >> played.index >> finished >> m.goalsFor >> m.goalsAgainst >> m.coins >> m.seconds >> m.scene >>
        rink.outside >> rink.tooFast >> rink.notFinite >> rink.gainedBounce;
    if (!in || word != "match")
        throw std::runtime_error("simulation job " + std::to_string(job) + " wrote an unreadable line: \"" + text + "\"");
    m.finished = finished != 0;
    return played;
}

// What the rink watch saw over a level's matches.
struct RinkFaults {
    std::string scene;
    RinkWatch::Counts counts;
};

void AddUp(RinkFaults& faults, const Played& played)
{
    faults.scene = played.match.scene;
    faults.counts.outside += played.rink.outside;
    faults.counts.tooFast += played.rink.tooFast;
    faults.counts.notFinite += played.rink.notFinite;
    faults.counts.gainedBounce += played.rink.gainedBounce;
}

// One line per level; true when any match broke a rule of the rink.
bool PrintRinkFaults(std::ostream& out, const std::map<int, RinkFaults>& levels)
{
    int total = 0;
    out << "rink watch (puck outside the boards, body past its cap, not finite, bounce gaining speed):\n";
    for (const auto& [level, faults] : levels) {
        const RinkWatch::Counts& c = faults.counts;
        out << "  level " << level << " " << faults.scene << ": " << c.outside << " " << c.tooFast << " "
            << c.notFinite << " " << c.gainedBounce << "\n";
        total += c.Total();
    }
    out << (total ? "rink watch: " + std::to_string(total) + " broken rules\n" : std::string("rink watch: all held\n"));
    return total > 0;
}

// The bar on standard error: redrawn in place on a terminal, a line per
// tenth otherwise (a log file).
class ProgressBar {
public:
    // Whether standard error is a terminal is asked once, here, and decides the style for the
    // whole run.
    explicit ProgressBar(std::int64_t total) : total_(total), terminal_(isatty(STDERR_FILENO) != 0) {}

    void Show(std::int64_t done)
    {
        // In a log, with 200 matches in all, 19 done is still tenth 0 and prints nothing, while 20
        // done is tenth 1 and prints a line. The first call prints too, as lastTenth_ starts at
        // -1. The lower bound of 1 avoids a division by zero.
        const int tenth = static_cast<int>(done * 10 / std::max<std::int64_t>(total_, 1));
        if (!terminal_ && tenth == lastTenth_ && done != total_)
            return;
        lastTenth_ = tenth;
        constexpr int kWidth = 40;
        const int filled = static_cast<int>(done * kWidth / std::max<std::int64_t>(total_, 1));
        std::cerr << (terminal_ ? "\r" : "") << '[' << std::string(static_cast<std::size_t>(filled), '#')
                  << std::string(static_cast<std::size_t>(kWidth - filled), '.') << "] " << done << '/' << total_
                  << " matches" << (terminal_ ? "" : "\n") << std::flush;
    }
    // On a terminal the bar leaves the cursor on its own line; the newline keeps later output from
    // running into it.
    void Finish()
    {
        if (terminal_)
            std::cerr << '\n';
    }

private:
    std::int64_t total_;
    bool terminal_;
    int lastTenth_ = -1;
};

struct Job : ChildProcess {
    std::string pending;
};

Job Spawn(const std::vector<std::string>& args)
{
    Job job;
    static_cast<ChildProcess&>(job) = ChildProcess::Start(args, false, "a simulation job");
    return job;
}

// The cores this process may run on (taskset, a container's limit), not the machine's count.
int CoresGiven()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0)
        return std::max(1, CPU_COUNT(&set));
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? static_cast<int>(online) : 1;
}

// One worker process per job, each playing every jobs-th match of the slice.
std::vector<Job> StartJobs(const CommandLine& line, const std::string& executable, const std::string& assets,
                           const SimulationPlan& plan, int jobs)
{
    std::vector<Job> running;
    for (int k = 0; k < jobs; ++k)
        running.push_back(Spawn({executable, "--simulate", std::to_string(plan.perLevel), "--levels",
                                 std::to_string(plan.from) + "-" + std::to_string(plan.to), "--jobs",
                                 std::to_string(jobs), "--simulate-worker", std::to_string(k), "--seed",
                                 std::to_string(line.seed), "--shard",
                                 std::to_string(plan.shard) + "/" + std::to_string(plan.shards), "--size",
                                 std::to_string(line.width) + "x" + std::to_string(line.height), "--assets", assets}));
    return running;
}

// What the workers have reported so far: the matches, the rink's faults by
// level, and the first line that could not be read.
struct Gathered {
    RunFolder::Contents results;
    std::map<int, RinkFaults> rink;
    std::string unreadable;
};

// Takes the whole lines a worker has written since the last call.
void TakeLines(Job& job, int worker, Gathered& gathered, ProgressBar& bar)
{
    char buffer[4096];
    const ssize_t got = read(job.out, buffer, sizeof buffer);
    if (got <= 0) {
        close(job.out);
        job.out = -1;
        return;
    }
    job.pending.append(buffer, static_cast<std::size_t>(got));
    for (std::size_t end; (end = job.pending.find('\n')) != std::string::npos;) {
        const std::string text = job.pending.substr(0, end);
        job.pending.erase(0, end + 1);
        try {
            const Played one = ParseLine(text, worker);
            gathered.results.matches.push_back({one.index, one.match});
            AddUp(gathered.rink[one.match.level], one);
        } catch (const std::runtime_error& e) {
            if (gathered.unreadable.empty())
                gathered.unreadable = e.what();
        }
        bar.Show(static_cast<std::int64_t>(gathered.results.matches.size()));
    }
}

// Reads the workers' lines until every one has closed its output. Ctrl-C
// reaches the workers too; a SIGTERM to this process alone is passed on to them.
void Gather(std::vector<Job>& running, Gathered& gathered)
{
    bool passedOn = false;
    ProgressBar bar(gathered.results.plan.SliceTotal());
    bar.Show(0);
    for (;;) {
        std::vector<pollfd> watched;
        std::vector<std::size_t> owners;
        for (std::size_t i = 0; i < running.size(); ++i)
            if (running[i].out >= 0) {
                watched.push_back({running[i].out, POLLIN, 0});
                owners.push_back(i);
            }
        if (watched.empty())
            break;
        if (StopSignals::Caught() && !std::exchange(passedOn, true))
            for (const Job& job : running)
                kill(job.pid, StopSignals::Caught());
        if (poll(watched.data(), watched.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            throw std::runtime_error("waiting for the simulation jobs failed");
        }
        for (std::size_t w = 0; w < watched.size(); ++w)
            if (watched[w].revents & (POLLIN | POLLHUP | POLLERR))
                TakeLines(running[owners[w]], static_cast<int>(owners[w]), gathered, bar);
    }
    bar.Finish();
}

// Waits for every worker; the first failed one's status, or 0. A stopped run
// asks nothing of them.
int WaitForJobs(const std::vector<Job>& running)
{
    int failed = 0;
    for (std::size_t k = 0; k < running.size(); ++k) {
        int status = 0;
        while (waitpid(running[k].pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (StopSignals::Caught())
            continue;
        const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (code != 0) {
            std::cerr << "hockey: simulation job " << k << " stopped with status " << code << '\n';
            failed = failed ? failed : code;
        }
    }
    return failed;
}

int Simulate(const CommandLine& line, const std::string& executable)
{
    const Clock::time_point start = Clock::now();
    const std::string assets = AssetsOf(line, executable);
    const SimulationPlan plan = PlanOf(line, BuildScenes(assets));
    // A slice with no match (more slices than matches) still leaves its folder.
    const int jobs = static_cast<int>(
        std::clamp<std::int64_t>(line.jobs.value_or(CoresGiven()), 1, std::max<std::int64_t>(plan.SliceTotal(), 1)));
    const fs::path outDir = line.outDir.empty() ? fs::path("balance") : fs::path(line.outDir);
    std::error_code ec;
    fs::create_directories(outDir, ec);
    if (ec)
        throw std::runtime_error(outDir.string() + ": cannot create the output folder: " + ec.message());

    std::cerr << "simulating " << plan.perLevel << " matches per level, levels " << plan.from << " to " << plan.to;
    if (plan.shards > 1)
        std::cerr << ", slice " << plan.shard << " of " << plan.shards << " (" << plan.SliceTotal() << " matches)";
    std::cerr << ", on " << jobs << (jobs == 1 ? " job\n" : " jobs\n");
    std::vector<Job> running = StartJobs(line, executable, assets, plan, jobs);
    const StopSignals stop;
    Gathered gathered{{plan, {}}, {}, {}};
    Gather(running, gathered);
    const int failed = WaitForJobs(running);

    const std::size_t played = gathered.results.matches.size();
    if (StopSignals::Caught()) {
        std::cerr << "hockey: simulation stopped after " << played << " of " << plan.SliceTotal() << " matches\n";
        return StopSignals::ExitStatus();
    }
    if (failed)
        return failed == 2 ? 2 : 1;
    if (!gathered.unreadable.empty())
        throw std::runtime_error(gathered.unreadable);
    if (static_cast<std::int64_t>(played) != plan.SliceTotal())
        throw std::runtime_error("the simulation jobs reported " + std::to_string(played) + " of " +
                                 std::to_string(plan.SliceTotal()) + " matches");

    RunFolder::Write(outDir, std::move(gathered.results), std::cout);
    const std::string csv = (outDir / "balance.csv").string(), svg = (outDir / "win-rate.svg").string();
    char took[32];
    std::snprintf(took, sizeof took, "%.1f", SecondsSince(start));
    std::cout << "wrote " << csv << " and " << svg << " (" << plan.SliceTotal() << " matches in " << took << " s on "
              << jobs << (jobs == 1 ? " job)\n" : " jobs)\n");
    return PrintRinkFaults(std::cout, gathered.rink) ? 1 : 0;
}

int Work(const CommandLine& line, const std::string& executable)
{
    const SimulationPlan plan = PlanOf(line, BuildScenes(AssetsOf(line, executable)));
    const int jobs = *line.jobs;
    // Stopped between matches, so that the folder goes with this function.
    const StopSignals stop;
    TempFolder data;
    for (std::int64_t j = *line.worker; j < plan.SliceTotal() && !StopSignals::Caught(); j += jobs) {
        const std::int64_t k = plan.InSlice(j);
        const int index = plan.Index(k);
        const Played m =
            PlayMatch(line, executable, data.Path().string(), plan.Level(k), line.seed + static_cast<std::uint32_t>(index));
        std::cout << Line(m, index) << std::endl;
    }
    return StopSignals::ExitStatus();
}

} // namespace

namespace Simulator {

int Run(const CommandLine& line, const std::string& executable)
{
    try {
        return Simulate(line, executable);
    } catch (const std::runtime_error& e) {
        std::cerr << "hockey: " << e.what() << '\n';
        return 2;
    }
}

// The job shares the parent's standard error, so its message is seen directly; as an exit status,
// the 2 makes Simulate() return 2 if this is the first job found to have failed.
int RunWorker(const CommandLine& line, const std::string& executable)
{
    try {
        return Work(line, executable);
    } catch (const std::runtime_error& e) {
        std::cerr << "hockey: " << e.what() << '\n';
        return 2;
    }
}

} // namespace Simulator
