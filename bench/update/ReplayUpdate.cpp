// The game's update, timed frame by frame over a recorded session played
// again without drawing: the same program natively and in the browser
// (scripts/web.sh bench), so both figures are of the same frames. The session
// is played twice and the second time is timed: a browser compiles a
// function with its optimiser only once it has run a while, as it would have
// early in a player's match.
//   hockey_update_bench SESSION.jsonl [ASSETS]
// Prints the frames, the update's median, 95th percentile and mean per frame,
// and the session's last score, which both builds must agree on.
#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <nlohmann/json.hpp>
#include "app/CommandLine.h"
#include "app/FrameStats.h"
#include "app/GameSession.h"
#include "app/SessionFile.h"
#include "platform/engine/Engine.h"
#include "platform/services/Journal.h"

namespace {

std::string LastScore(platform::Engine& engine)
{
    std::string score = "none";
    for (const auto& entry : engine.Journal().Entries())
        if (entry.type == "score")
            score = entry.Fields().dump();
    return score;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: hockey_update_bench SESSION.jsonl [ASSETS]\n");
        return 2;
    }
    try {
        CommandLine line;
        line.headless = true;
        line.replayFile = argv[1];
        if (argc > 2)
            line.assetsDir = argv[2];
        FrameStats update;
        double total = 0.0;
        std::string score;
        for (const bool timed : {false, true}) {
            GameSession session(line, argv[0], std::make_unique<SessionFile>(SessionFile::Read(line.replayFile)));
            session.LoadFirstScene();
            while (session.Replaying()) {
                const auto start = std::chrono::steady_clock::now();
                session.Frame(-1.0);
                const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                if (timed) {
                    update.Add(seconds);
                    total += seconds;
                }
            }
            score = LastScore(session.Engine());
        }
        const double frames = static_cast<double>(update.Count());
        std::printf("frames: %zu\nupdate per frame: median %.4f ms, 95th percentile %.4f ms, mean %.4f ms\n"
                    "the last score: %s\n",
                    update.Count(), update.Median() * 1e3, update.Percentile(95.0) * 1e3,
                    frames > 0 ? total / frames * 1e3 : 0.0, score.c_str());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "hockey_update_bench: %s\n", e.what());
        return 2;
    }
}
