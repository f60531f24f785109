#include "scenarios/ScenarioRun.h"

namespace {

using scenario::Scenario;

// The shoot-out level with the autopilot attacking; every run is capped, and
// an attack that never ends shows as a run without a finish.
TEST_F(Scenario, ShootOutAlternatesAndEndsOnlyAfterAnEvenCountWithTheScoresApart)
{
    for (int seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        const auto run = Play("--scene ShootOutLevel --autoplay --seconds 300 --seed " + std::to_string(seed)).FirstScene();
        ASSERT_EQ(run.status, 0) << run.output;
        const auto turns = run.Events("turn_end");
        const auto finished = run.Events("match_finished");
        ASSERT_EQ(finished.size(), 1u) << "no finish within 300 s after " << turns.size() << " attacks";
        ASSERT_GE(turns.size(), 6u);
        EXPECT_EQ(turns.size() % 2, 0u);

        int user = 0, bot = 0;
        for (std::size_t i = 0; i < turns.size(); ++i) {
            const bool userTurn = i % 2 == 0;
            EXPECT_EQ(turns[i]["side"], userTurn ? "user" : "bot") << "attack " << i + 1;
            if (turns[i]["in_gates"].get<bool>())
                ++(userTurn ? user : bot);
            // Never over while level, nor after an odd count: every earlier
            // even count from six on had the scores level.
            if (i + 1 < turns.size() && i + 1 >= 6 && (i + 1) % 2 == 0) {
                EXPECT_EQ(user, bot) << "the match went on after attack " << i + 1;
            }
        }
        EXPECT_NE(user, bot);
        EXPECT_EQ(finished[0]["user"], user);
        EXPECT_EQ(finished[0]["bot"], bot);
        EXPECT_EQ(finished[0]["frame"], turns.back()["frame"]);
        EXPECT_EQ(finished[0]["match"], "BullitMatch");
    }
}

} // namespace
