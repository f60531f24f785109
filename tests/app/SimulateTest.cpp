#include <gtest/gtest.h>

#include <sched.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "app/TempFolder.h"
#include "support/RunCommand.h"

namespace {

// Splits on every comma and knows nothing of quoting, so it suits only cells without commas. A
// file that cannot be opened gives no rows, which the row count checks in the test then catch.
std::vector<std::vector<std::string>> ReadCsv(const std::string& file)
{
    std::ifstream in(file);
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> cells;
        std::stringstream cellsOf(line);
        for (std::string cell; std::getline(cellsOf, cell, ',');)
            cells.push_back(cell);
        // getline yields no cell after a final comma: "a,b," gives only a and b, so the empty
        // third cell is added here to keep the column count right.
        if (!line.empty() && line.back() == ',')
            cells.emplace_back();
        rows.push_back(cells);
    }
    return rows;
}

// A file that cannot be opened reads as an empty string, so the caller's content checks fail
// instead of this function.
std::string ReadFile(const std::string& file)
{
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Throws on an empty or non-numeric cell, which gtest reports as a failure, but stops quietly at a
// decimal point: "2.5" gives 2. Use it for count columns only.
int Int(const std::string& cell) { return std::stoi(cell); }

// Every column but the real time, which differs from run to run.
std::vector<std::string> WithoutTime(std::vector<std::string> row)
{
    // The row is a copy, so the caller's row keeps its time. It must not be empty, as pop_back on
    // an empty vector is undefined.
    row.pop_back();
    return row;
}

TEST(Simulate, TwoMatchesOnTwoLevelsOverTwoJobsAddUpAndAgreeWithOneJob)
{
    TempFolder out;
    const CommandResult run = RunCommand(std::string(HOCKEY_EXE) + " --simulate 2 --levels 1-2 --jobs 2 --out " +
                                         out.File("two"));
    ASSERT_EQ(run.status, 0) << run.output;
    // Two levels with two matches each make the 4.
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
    // Totals of columns 2 to 6, matches through unfinished, to compare with the "all" row.
    int sums[5] = {};
    for (std::size_t r = 1; r <= 2; ++r) {
        ASSERT_EQ(rows[r].size(), 12u);
        EXPECT_EQ(Int(rows[r][2]), 2);
        // Every match must fall under exactly one outcome, so wins, draws, losses and unfinished
        // add up to the matches played.
        EXPECT_EQ(Int(rows[r][3]) + Int(rows[r][4]) + Int(rows[r][5]) + Int(rows[r][6]), 2) << rows[r][0];
        EXPECT_EQ(Int(rows[r][6]), 0) << "every match ends well within the time limit";
        // With two matches the rate can only be 0, 0.5 or 1, all exact in binary, so passing
        // through text loses nothing.
        EXPECT_DOUBLE_EQ(std::stod(rows[r][7]), Int(rows[r][3]) / 2.0);
        // Each finished match pays at least the loser's 10 coins.
        EXPECT_GE(std::stod(rows[r][10]), 10.0);
        EXPECT_GT(std::stod(rows[r][11]), 0.0);
        for (int c = 0; c < 5; ++c)
            sums[c] += Int(rows[r][2 + c]);
    }
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(Int(rows[3][2 + c]), sums[c]) << rows[0][2 + c];
    // The goals column holds a mean per match, not a sum. A plain average of the two levels is
    // right only because both played the same number of matches; the tolerance allows for rounding
    // in the text.
    const double meanFor = (std::stod(rows[1][8]) + std::stod(rows[2][8])) / 2;
    EXPECT_NEAR(std::stod(rows[3][8]), meanFor, 0.001);

    const std::string svg = ReadFile(out.File("two/win-rate.svg"));
    // rfind with position 0 matches only at the very start of the text, so this is a prefix test.
    EXPECT_EQ(svg.rfind("<svg ", 0), 0u);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
    EXPECT_NE(svg.find(">ClassicLevel<"), std::string::npos);

    // Match i of a level has the same seed whichever job plays it.
    const CommandResult alone = RunCommand(std::string(HOCKEY_EXE) + " --simulate 2 --levels 1-3 --jobs 1 --out " +
                                           out.File("one"));
    ASSERT_EQ(alone.status, 0) << alone.output;
    const auto single = ReadCsv(out.File("one/balance.csv"));
    // Header, levels 1 to 3 and the "all" row. The extra level also shows that playing more levels
    // leaves the results of the first two unchanged.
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
        {"--simulate 2 --shard 5/4", "--shard: expected I/K with 1 <= I <= K"},
        {"--simulate 2 --shard 0/4", "--shard: expected I/K"},
        {"--simulate 2 --shard 2", "--shard: expected I/K"},
        {"--shard 1/2", "--shard belongs to a balance run"},
        {"--merge", "--merge: expected the folders of a run's slices"},
        {"--merge a b --simulate 2", "--simulate does not go with --merge"},
        {"--merge a --shard 1/2", "--shard does not go with --merge"},
    };
    for (const auto& c : cases) {
        const CommandResult run = RunCommand(std::string(HOCKEY_EXE) + " --out " + out.File("o") + " " + c.args);
        EXPECT_EQ(run.status, 2) << c.args << "\n" << run.output;
        EXPECT_EQ(run.output.rfind("hockey: ", 0), 0u) << c.args << "\n" << run.output;
        EXPECT_NE(run.output.find(c.said), std::string::npos) << c.args << "\n" << run.output;
    }
}

void WriteFile(const std::string& file, const std::string& text) { std::ofstream(file) << text; }

// A slice's folder as a balance run leaves it: its plan and its matches.
void WriteSlice(const std::string& dir, const std::string& plan, const std::string& matches)
{
    std::filesystem::create_directories(dir);
    WriteFile(dir + "/run.json", plan);
    WriteFile(dir + "/matches.csv", "level,match,scene,finished,goals_for,goals_against,coins,seconds\n" + matches);
}

std::string Plan(int shard, int shards, int seed = 1)
{
    return "{\"matches_per_level\":2,\"levels\":[1,2],\"seed\":" + std::to_string(seed) + ",\"shard\":[" +
           std::to_string(shard) + "," + std::to_string(shards) + "]}";
}

// Matches 0 and 1 of levels 1 and 2 over two slices: k = 0, 2 in the first
// (match 0 of each level), k = 1, 3 in the second.
const char* const kFirst = "1,0,TutorialLevel,1,3,1,50,0.5\n2,0,ClassicLevel,1,0,2,10,0.25\n";
const char* const kSecond = "1,1,TutorialLevel,1,2,2,20,0.5\n2,1,ClassicLevel,0,0,0,0,0.75\n";

TEST(Simulate, MergeMakesTheSlicesOneTable)
{
    TempFolder dirs;
    WriteSlice(dirs.File("b"), Plan(2, 2), kSecond);
    WriteSlice(dirs.File("a"), Plan(1, 2), kFirst);
    const CommandResult run = RunCommand(std::string(HOCKEY_EXE) + " --merge " + dirs.File("b") + " " +
                                         dirs.File("a") + " --out " + dirs.File("whole"));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("(4 matches from 2 slices)"), std::string::npos) << run.output;
    const auto rows = ReadCsv(dirs.File("whole/balance.csv"));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1], (std::vector<std::string>{"1", "TutorialLevel", "2", "1", "1", "0", "0", "0.500", "2.500",
                                                 "1.500", "35.00", "0.5000"}));
    // The unfinished match counts in the time only.
    EXPECT_EQ(rows[2], (std::vector<std::string>{"2", "ClassicLevel", "2", "0", "0", "1", "1", "0.000", "0.000",
                                                 "2.000", "10.00", "0.5000"}));
    EXPECT_EQ(ReadFile(dirs.File("whole/matches.csv")),
              "level,match,scene,finished,goals_for,goals_against,coins,seconds\n"
              "1,0,TutorialLevel,1,3,1,50,0.500000\n1,1,TutorialLevel,1,2,2,20,0.500000\n"
              "2,0,ClassicLevel,1,0,2,10,0.250000\n2,1,ClassicLevel,0,0,0,0,0.750000\n");
    EXPECT_EQ(ReadFile(dirs.File("whole/run.json")), Plan(1, 1) + "\n");
    EXPECT_NE(ReadFile(dirs.File("whole/win-rate.svg")).find(">ClassicLevel<"), std::string::npos);
}

TEST(Simulate, MergeRefusesSlicesThatDoNotMakeOneRun)
{
    TempFolder dirs;
    WriteSlice(dirs.File("first"), Plan(1, 2), kFirst);
    WriteSlice(dirs.File("second"), Plan(2, 2), kSecond);
    WriteSlice(dirs.File("third-of-three"), Plan(3, 3), "");
    WriteSlice(dirs.File("other-seed"), Plan(2, 2, 9), kSecond);
    WriteSlice(dirs.File("short"), Plan(2, 2), "1,1,TutorialLevel,1,2,2,20,0.5\n");
    WriteSlice(dirs.File("overlap"), Plan(2, 2), "1,0,TutorialLevel,1,2,2,20,0.5\n2,1,ClassicLevel,0,0,0,0,0.75\n");
    WriteSlice(dirs.File("garbled"), Plan(2, 2), "1,1,TutorialLevel,yes,2,2,20,0.5\n2,1,ClassicLevel,0,0,0,0,0.7\n");
    std::filesystem::create_directories(dirs.File("empty"));
    const struct {
        std::string dirs;
        std::string said;
    } cases[] = {
        {"first", "slice 2/2 is missing from the folders to merge"},
        {"first second first", "first: slice 1/2 is given twice"},
        {"first other-seed", "other-seed: slice 2/2 of another run than"},
        {"first third-of-three", "third-of-three: slice 3/3 of another run"},
        {"first short", "short: slice 2/2 holds 1 matches, not its 2"},
        {"first overlap", "overlap: match 0 of level 1 is in two slices"},
        {"first garbled", "garbled/matches.csv:2: expected level,match,scene"},
        {"first empty", "empty/run.json: cannot be read"},
    };
    for (const auto& c : cases) {
        std::string folders;
        for (std::size_t at = 0; at < c.dirs.size();) {
            const std::size_t end = std::min(c.dirs.find(' ', at), c.dirs.size());
            folders += " " + dirs.File(c.dirs.substr(at, end - at));
            at = end + 1;
        }
        const CommandResult run = RunCommand(std::string(HOCKEY_EXE) + " --merge" + folders + " --out " + dirs.File("o"));
        EXPECT_EQ(run.status, 2) << c.dirs << "\n" << run.output;
        EXPECT_NE(run.output.find(c.said), std::string::npos) << c.dirs << "\n" << run.output;
    }
    EXPECT_FALSE(std::filesystem::exists(dirs.File("o"))) << "a refused merge writes nothing";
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
