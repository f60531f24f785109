/*
 * Runs three frames on an empty data folder and checks that scene 0 hands over to scene 1, where
 * one match is installed.
 */
#include "scenarios/ScenarioRun.h"

namespace {

using scenario::Scenario;

TEST_F(Scenario, LoaderWithAFreshStoreLoadsTheFirstLevel)
{
    const auto run = Play("--frames 3");
    ASSERT_EQ(run.status, 0) << run.output;
    const auto loaded = run.Events("scene_loaded");
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0]["index"], 0);
    EXPECT_EQ(loaded[1]["index"], 1);
    EXPECT_EQ(loaded[1]["name"], "TutorialLevel");
    EXPECT_EQ(run.Events("match_installed").size(), 1u);
}

} // namespace
