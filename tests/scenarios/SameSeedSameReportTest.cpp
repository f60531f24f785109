/*
 * Plays two levels twice each with the same arguments and compares the whole report texts; Play
 * gives every run its own data folder, so no progress carries over between them.
 */
#include "scenarios/ScenarioRun.h"

namespace {

using scenario::Scenario;

TEST_F(Scenario, SameSeedAndInputGiveByteIdenticalReports)
{
    for (const char* level : {"ClassicLevel", "ShootOutLevel"}) {
        SCOPED_TRACE(level);
        const std::string args = std::string("--scene ") + level + " --autoplay --seconds 40 --seed 9";
        const auto first = Play(args);
        const auto second = Play(args);
        ASSERT_EQ(first.status, 0) << first.output;
        EXPECT_FALSE(first.Events("score").empty()) << "a run worth comparing";
        EXPECT_EQ(first.reportText, second.reportText);
    }
}

} // namespace
