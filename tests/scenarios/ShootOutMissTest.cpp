#include <filesystem>
#include <fstream>
#include "scenarios/ScenarioRun.h"

namespace {

using scenario::Scenario;

// Where the shoot-out level puts the puck, from the scene file.
nlohmann::json PuckStart()
{
    const auto scene = nlohmann::json::parse(std::ifstream(std::filesystem::path(HOCKEY_SOURCE_ASSETS) / "scenes" / "ShootOutLevel.json"));
    for (const auto& object : scene["objects"])
        if (object["name"] == "Puck")
            return object["position"];
    return nullptr;
}

// The shoot-out level played by the autopilot: an attack whose shot misses
// ends 2 s of real time after the attacker let go, with the puck back at
// its start.
TEST_F(Scenario, MissedShotEndsItsAttackTwoRealSecondsLaterWithThePuckBack)
{
    const nlohmann::json start = PuckStart();
    ASSERT_TRUE(start.is_array());
    int misses = 0;
    for (int seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(seed);
        const auto run = Play("--scene ShootOutLevel --autoplay --seconds 120 --seed " + std::to_string(seed)).FirstScene();
        ASSERT_EQ(run.status, 0) << run.output;
        const nlohmann::ordered_json* shot = nullptr;
        for (const auto& e : run.report["events"]) {
            if (e["type"] == "puck_lost") {
                shot = &e;
            } else if (e["type"] == "turn_end") {
                ASSERT_NE(shot, nullptr) << "an attack ended without a shot";
                EXPECT_EQ((*shot)["side"], e["side"]) << "the attacker let go last";
                if (!e["in_gates"].get<bool>()) {
                    ++misses;
                    EXPECT_NEAR(e["t"].get<double>() - (*shot)["t"].get<double>(), 2.0, 1.0 / 60 + 1e-9);
                    for (int axis = 0; axis < 3; ++axis)
                        EXPECT_NEAR(e["puck"][axis].get<double>(), start[axis].get<double>(), 1e-4) << "axis " << axis;
                }
                shot = nullptr;
            }
        }
    }
    EXPECT_GT(misses, 0) << "no attack missed in these runs";
}

} // namespace
