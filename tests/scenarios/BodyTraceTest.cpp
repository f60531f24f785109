#include <cmath>
#include <sstream>
#include <string>
#include <vector>
#include "scenarios/ScenarioRun.h"
#include "support/FileText.h"

namespace {

using scenario::Scenario;

class TracedRun : public Scenario {
protected:
    std::string File(const std::string& name) const { return (folder.Path() / name).string(); }

    static std::vector<nlohmann::json> Lines(const std::string& text)
    {
        std::vector<nlohmann::json> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    // The puck, free or on a carrier's stick (its path then runs through the carrier).
    static const nlohmann::json* Puck(const nlohmann::json& line)
    {
        for (const auto& body : line["bodies"]) {
            const std::string object = body["object"];
            if (object == "Puck" || object.ends_with("/Puck"))
                return &body;
        }
        return nullptr;
    }
};

// A traced match plays exactly as an untraced one, and the trace follows it
// frame by frame: the puck's steps between lines are the velocity it is
// written with, over the game time between them.
TEST_F(TracedRun, FollowsEveryFrameWithoutChangingTheRun)
{
    const std::string args = "--scene ClassicLevel --autoplay --seconds 20 --seed 4";
    const auto plain = Play(args);
    const auto traced = Play(args + " --trace " + File("trace.jsonl"));
    ASSERT_EQ(traced.status, 0) << traced.output;
    EXPECT_EQ(plain.reportText, traced.reportText);

    const auto lines = Lines(FileText(File("trace.jsonl")));
    ASSERT_EQ(static_cast<std::int64_t>(lines.size()), traced.report["frames"].get<std::int64_t>());
    for (const char* player : {"UserPlayer", "BotPlayer"})
        EXPECT_NE(lines.back()["bodies"].dump().find(std::string("\"") + player + "\""), std::string::npos) << player;
    // Frames hold one or two physics steps: over six frames (ten steps) the
    // puck moves as far as its velocities over their game time say.
    constexpr std::size_t kSpan = 6;
    int moving = 0, agreeing = 0, missing = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ASSERT_EQ(lines[i]["frame"], i + 1);
        missing += Puck(lines[i]) == nullptr;
    }
    for (std::size_t i = kSpan; i < lines.size(); ++i) {
        bool whole = true;  // a puck in the net is hidden until it comes back
        for (std::size_t k = i - kSpan; k <= i; ++k)
            whole = whole && Puck(lines[k]);
        if (!whole)
            continue;
        double moved[3] = {}, expected[3] = {};
        for (int axis = 0; axis < 3; ++axis) {
            moved[axis] = (*Puck(lines[i]))["p"][axis].get<double>() - (*Puck(lines[i - kSpan]))["p"][axis].get<double>();
            for (std::size_t k = i - kSpan + 1; k <= i; ++k)
                expected[axis] += (*Puck(lines[k]))["v"][axis].get<double>() *
                                  (lines[k]["t"].get<double>() - lines[k - 1]["t"].get<double>());
        }
        const double length = std::hypot(expected[0], expected[1], expected[2]);
        if (length < 0.05)
            continue;
        ++moving;
        agreeing += std::hypot(moved[0] - expected[0], moved[1] - expected[1], moved[2] - expected[2]) < 0.2 * length;
    }
    EXPECT_LT(missing, static_cast<int>(lines.size()) / 4) << "the puck is a body of the trace";
    EXPECT_GT(moving, 100) << "a match in which the puck moves";
    EXPECT_GT(agreeing, moving * 9 / 10) << agreeing << " of " << moving;
}

// A recorded session replayed gives the same trace, byte for byte.
TEST_F(TracedRun, AReplayRetracesTheRecordedSession)
{
    const auto recorded = Play("--scene GoalkeeperLevel --autoplay --seconds 10 --seed 3 --record " + File("s.jsonl") +
                               " --trace " + File("first.jsonl"));
    ASSERT_EQ(recorded.status, 0) << recorded.output;
    const auto replayed = Play("--replay " + File("s.jsonl") + " --trace " + File("again.jsonl"));
    ASSERT_EQ(replayed.status, 0) << replayed.output;
    EXPECT_FALSE(FileText(File("first.jsonl")).empty());
    EXPECT_EQ(FileText(File("first.jsonl")), FileText(File("again.jsonl")));
}

} // namespace
