// A long life of play in one process: the autopilot plays 1,000 matches on,
// level after level and into tournaments, as a session that writes no report
// (headless, it keeps the latest of its record, as the browser's does).
// Reported: the resident memory and the heap in use after 10, 100 and 1,000
// matches, and how much the data folder's files grow per match.
// By hand (a few minutes): ./build/bench/hockey_bench --benchmark_filter=Soak
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <malloc.h>
#include <unistd.h>
#include <benchmark/benchmark.h>
#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/TempFolder.h"
#include "game/Game.h"
#include "platform/engine/Engine.h"

namespace fs = std::filesystem;

namespace {

// The heap's bytes in use, apart from what the allocator keeps free: growth
// here is the game's, growth in the resident memory alone is the allocator's.
double HeapMegabytes() { return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0); }

double ResidentMegabytes()
{
    long pages = 0, resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The data folder's files, the log and analytics ones with what was set aside.
double FolderKilobytes(const fs::path& dir, const std::string& prefix)
{
    std::uintmax_t bytes = 0;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().rfind(prefix, 0) == 0)
            bytes += entry.file_size();
    return static_cast<double>(bytes) / 1024.0;
}

void SoakThousandMatches(benchmark::State& state)
{
    const int matches = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const TempFolder data;
        CommandLine line;
        line.headless = true;
        line.autoplay = true;
        line.seed = 11;
        line.dataDir = data.Path().string();
        line.assetsDir = HOCKEY_SOURCE_ASSETS;
        GameSession session(line, "hockey");
        platform::Engine& engine = session.Engine();
        int finished = 0;
        Game::OnMatchFinish.Add([&finished] { ++finished; });
        session.LoadFirstScene();
        double logAt10 = 0.0, analyticsAt10 = 0.0;
        while (finished < matches) {
            if (engine.Clock().UnscaledTime() > matches * 150.0) {
                state.SkipWithError("the autopilot stopped finishing matches");
                break;
            }
            const int before = finished;
            engine.Frame();
            if (finished == before)
                continue;
            if (finished == 10 || finished == 100 || finished == matches) {
                state.counters["rss_mb_after_" + std::to_string(finished)] = ResidentMegabytes();
                state.counters["heap_mb_after_" + std::to_string(finished)] = HeapMegabytes();
            }
            if (finished == 10) {
                logAt10 = FolderKilobytes(data.Path(), "hockey.log");
                analyticsAt10 = FolderKilobytes(data.Path(), "analytics.jsonl");
            }
        }
        Game::OnMatchFinish.Clear();
        const double later = static_cast<double>(matches - 10);
        state.counters["log_kb"] = FolderKilobytes(data.Path(), "hockey.log");
        state.counters["analytics_kb"] = FolderKilobytes(data.Path(), "analytics.jsonl");
        state.counters["log_bytes_per_match_after_10"] =
            (FolderKilobytes(data.Path(), "hockey.log") - logAt10) * 1024.0 / later;
        state.counters["analytics_bytes_per_match_after_10"] =
            (FolderKilobytes(data.Path(), "analytics.jsonl") - analyticsAt10) * 1024.0 / later;
        state.counters["store_kb"] = FolderKilobytes(data.Path(), "prefs.sqlite");
        state.counters["game_hours"] = engine.Clock().UnscaledTime() / 3600.0;
    }
}
BENCHMARK(SoakThousandMatches)->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
