#include <gtest/gtest.h>

#include <sched.h>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "app/TempFolder.h"
#include "support/RunCommand.h"

namespace {

std::vector<std::vector<std::string>> ReadCsv(const std::string& file)
{
    std::ifstream in(file);
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> cells;
        std::stringstream cellsOf(line);
        for (std::string cell; std::getline(cellsOf, cell, ',');)
            cells.push_back(cell);
        if (!line.empty() && line.back() == ',')
            cells.emplace_back();
        rows.push_back(cells);
    }
    return rows;
}

std::string ReadFile(const std::string& file)
{
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int Int(const std::string& cell) { return std::stoi(cell); }

// Every column but the real time, which differs from run to run.
std::vector<std::string> WithoutTime(std::vector<std::string> row)
{
    row.pop_back();
    return row;
}

TEST(Simulate, TwoMatchesOnTwoLevelsOverTwoJobsAddUpAndAgreeWithOneJob)
{
    TempFolder out;
    const CommandResult run = RunCommand(std::string(HOCKEY_EXE) + " --simulate 2 --levels 1-2 --jobs 2 --out " +
                                         out.File("two"));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("] 4/4 matches"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("on 2 jobs"), std::string::npos) << run.output;

    const auto rows = ReadCsv(out.File("two/balance.csv"));
    ASSERT_EQ(rows.size(), 4u);  // header, levels 1 and 2, all
    EXPECT_EQ(rows[0], (std::vector<std::string>{"level", "scene", "matches", "wins", "draws", "losses", "unfinished",
                                                 "win_rate", "goals_for", "goals_against", "coins", "seconds"}));
    // The build's two level scenes in order.
    EXPECT_EQ(rows[1][0], "1");
    EXPECT_EQ(rows[1][1], "TutorialLevel");
    EXPECT_EQ(rows[2][0], "2");
    EXPECT_EQ(rows[2][1], "ClassicLevel");
    EXPECT_EQ(rows[3][0], "all");
    int sums[5] = {};
    for (std::size_t r = 1; r <= 2; ++r) {
        ASSERT_EQ(rows[r].size(), 12u);
        EXPECT_EQ(Int(rows[r][2]), 2);
        EXPECT_EQ(Int(rows[r][3]) + Int(rows[r][4]) + Int(rows[r][5]) + Int(rows[r][6]), 2) << rows[r][0];
        EXPECT_EQ(Int(rows[r][6]), 0) << "every match ends well within the time limit";
        EXPECT_DOUBLE_EQ(std::stod(rows[r][7]), Int(rows[r][3]) / 2.0);
        // Each finished match pays at least the loser's 10 coins.
        EXPECT_GE(std::stod(rows[r][10]), 10.0);
        EXPECT_GT(std::stod(rows[r][11]), 0.0);
        for (int c = 0; c < 5; ++c)
            sums[c] += Int(rows[r][2 + c]);
    }
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(Int(rows[3][2 + c]), sums[c]) << rows[0][2 + c];
    const double meanFor = (std::stod(rows[1][8]) + std::stod(rows[2][8])) / 2;
    EXPECT_NEAR(std::stod(rows[3][8]), meanFor, 0.001);

    const std::string svg = ReadFile(out.File("two/win-rate.svg"));
    EXPECT_EQ(svg.rfind("<svg ", 0), 0u);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
    EXPECT_NE(svg.find(">ClassicLevel<"), std::string::npos);

    // Match i of a level has the same seed whichever job plays it.
    const CommandResult alone = RunCommand(std::string(HOCKEY_EXE) + " --simulate 2 --levels 1-3 --jobs 1 --out " +
                                           out.File("one"));
    ASSERT_EQ(alone.status, 0) << alone.output;
    const auto single = ReadCsv(out.File("one/balance.csv"));
    ASSERT_EQ(single.size(), 5u);
    EXPECT_EQ(WithoutTime(single[1]), WithoutTime(rows[1]));
    EXPECT_EQ(WithoutTime(single[2]), WithoutTime(rows[2]));
    EXPECT_EQ(single[3][1], "GoalkeeperLevel");
}

// Pinned to one core of those this test may use, the run takes one job by default, however many the machine has.
TEST(Simulate, JobsDefaultToTheCoresTheProcessIsGiven)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    ASSERT_EQ(sched_getaffinity(0, sizeof(set), &set), 0);
    int core = 0;
    while (!CPU_ISSET(core, &set))
        ++core;
    TempFolder out;
    const CommandResult run = RunCommand("taskset -c " + std::to_string(core) + " " + HOCKEY_EXE +
                                         " --simulate 2 --levels 1-1 --out " + out.File("pinned"));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("on 1 job\n"), std::string::npos) << run.output;
}

TEST(Simulate, BadArgumentsSayWhatIsWrongAndEndWithStatusTwo)
{
    TempFolder out;
    const struct {
        std::string args;
        std::string said;
    } cases[] = {
        {"--simulate 0", "--simulate: expected a number from 1"},
        {"--simulate many", "--simulate: expected a number"},
        {"--simulate", "--simulate: a value is missing"},
        {"--simulate 2 --levels 3-1", "--levels: expected levels A-B with 1 <= A <= B"},
        {"--simulate 2 --levels 0-2", "--levels: expected levels A-B"},
        {"--simulate 2 --levels 4", "--levels: expected levels A-B"},
        {"--simulate 2 --jobs 0", "--jobs: expected a number from 1"},
        {"--levels 1-2", "--levels belongs to a balance run: add --simulate N"},
        {"--jobs 2", "--jobs belongs to a balance run"},
        {"", "--out belongs to a balance run"},
        {"--simulate 2 --headless", "--headless does not go with --simulate"},
        {"--simulate 2 --data-dir x", "--data-dir does not go with --simulate"},
        {"--simulate 2 --report r.json", "--report does not go with --simulate"},
        {"--simulate 1 --assets " + out.Path().string(), "build.json: cannot be read"},
    };
    for (const auto& c : cases) {
        const CommandResult run = RunCommand(std::string(HOCKEY_EXE) + " --out " + out.File("o") + " " + c.args);
        EXPECT_EQ(run.status, 2) << c.args << "\n" << run.output;
        EXPECT_EQ(run.output.rfind("hockey: ", 0), 0u) << c.args << "\n" << run.output;
        EXPECT_NE(run.output.find(c.said), std::string::npos) << c.args << "\n" << run.output;
    }
}

} // namespace

namespace {

// A couple of matches of every level, watched for what the rink must never
// do: the watch names every level, and every rule held.
TEST(Simulate, EveryLevelKeepsTheRinksRules)
{
    const TempFolder out;
    const CommandResult run =
        RunCommand(std::string(HOCKEY_EXE) + " --simulate 2 --jobs 4 --out " + out.Path().string() + " 2>/dev/null");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("rink watch: all held"), std::string::npos) << run.output;
    for (const char* level : {"ClassicLevel", "GoalkeeperLevel", "RotatingGatesLevel", "HalfbacksLevel", "IceLevel",
                              "DefendedGatesLevel"})
        EXPECT_NE(run.output.find(std::string(level) + ": 0 0 0 0"), std::string::npos) << level;
}

} // namespace
