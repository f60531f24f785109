// What keeping a step through a power cut costs: the time of a step's unit
// (a level's settlement: two keys, synced to the disk when it commits) beside
// a coin pickup's single write (not synced), on a store in the temp folder;
// and how many syncs a whole level asks of the disk, played by the autopilot
// on a timed level and on the bonus level, whose coins are paid mid-match.
#include <benchmark/benchmark.h>
#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/TempFolder.h"
#include "platform/engine/Engine.h"
#include "platform/services/Journal.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/StoreBatch.h"
#include "support/SqliteFileLayer.h"

namespace {

void SettlementStep(benchmark::State& state)
{
    const TempFolder data;
    platform::Log log;
    platform::PreferenceStore store(data.File("prefs.sqlite"), log);
    std::int32_t level = 0;
    for (auto _ : state) {
        const platform::StoreBatch step(store);
        store.SetInt("level", ++level);
        store.SetInt("coins", level * 50);
    }
}
BENCHMARK(SettlementStep)->Unit(benchmark::kMicrosecond);

void PickupWrite(benchmark::State& state)
{
    const TempFolder data;
    platform::Log log;
    platform::PreferenceStore store(data.File("prefs.sqlite"), log);
    std::int32_t coins = 0;
    for (auto _ : state)
        store.SetInt("coins", ++coins);
}
BENCHMARK(PickupWrite)->Unit(benchmark::kMicrosecond);

class SyncCount : public SqliteFileLayer::Watcher {
public:
    int syncs = 0;
    void Synced(const std::string&) override { ++syncs; }
    void FolderSynced(const std::string&) override { ++syncs; }
};

// One level from a fresh data folder to a second after its final whistle (the
// settlement is over by then), the store opened and closed with it.
void SyncsPerLevel(benchmark::State& state, const std::string& scene)
{
    int syncs = 0, writes = 0;
    double finished = 0.0;
    for (auto _ : state) {
        const TempFolder data;
        CommandLine line;
        line.headless = true;
        line.autoplay = true;
        line.scene = scene;
        line.seed = 7;
        line.dataDir = data.Path().string();
        line.assetsDir = HOCKEY_SOURCE_ASSETS;
        SyncCount count;
        const SqliteFileLayer layer(count);
        writes = 0;
        {
            GameSession session(line, "hockey");
            platform::Engine& engine = session.Engine();
            engine.Store().SetInt("level", 1);  // past the tutorial
            engine.Store().OnWritten.Add([&] { ++writes; });
            session.LoadFirstScene();
            auto seen = engine.Journal().Entries().end();
            double finishedAt = 0.0;
            while (engine.Clock().UnscaledTime() < 70.0 &&
                   (finishedAt == 0.0 || engine.Clock().UnscaledTime() < finishedAt + 1.0)) {
                engine.Frame();
                for (const auto end = engine.Journal().Entries().end(); seen != end; ++seen)
                    if ((*seen).type == "match_finished" && finishedAt == 0.0)
                        finishedAt = engine.Clock().UnscaledTime();
            }
            finished = finishedAt;
        }
        syncs = count.syncs;
    }
    state.counters["syncs"] = syncs;
    state.counters["units_written"] = writes;
    state.counters["final_whistle_s"] = finished;
}
BENCHMARK_CAPTURE(SyncsPerLevel, ClassicLevel, std::string("ClassicLevel"))->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SyncsPerLevel, BonusLevel, std::string("BonusLevel"))->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
