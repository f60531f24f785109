#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include "app/BalanceTable.h"
#include "app/TempFolder.h"

namespace {

// Builds a finished match; odd levels get the ClassicLevel scene and even ones ShootOutLevel.
BalanceTable::Match Played(int level, int goalsFor, int goalsAgainst, int coins, double seconds = 0.1)
{
    return {level, level % 2 ? "ClassicLevel" : "ShootOutLevel", true, goalsFor, goalsAgainst, coins, seconds};
}

TEST(BalanceTable, AnUnfinishedMatchCountsButStaysOutOfTheMeans)
{
    BalanceTable table;
    table.Add(Played(2, 3, 1, 50, 0.2));
    table.Add(Played(1, 1, 1, 25, 0.1));
    table.Add(Played(1, 0, 2, 10, 0.3));
    // Were this cut-off match averaged in, level 1 would show 10/3 goals and 35/3 coins.
    table.Add({1, "ClassicLevel", false, 9, 0, 0, 0.8});
    const auto rows = table.Rows();
    // Level 1, level 2 and the total: rows are sorted by level, though level 2 was added first,
    // and the total comes last as level 0.
    ASSERT_EQ(rows.size(), 3u);
    const BalanceTable::Row& one = rows[0];
    EXPECT_EQ(one.level, 1);
    EXPECT_EQ(one.matches, 3);
    EXPECT_EQ(one.wins + one.draws + one.losses + one.unfinished, 3);
    EXPECT_EQ(one.draws, 1);
    EXPECT_EQ(one.losses, 1);
    EXPECT_EQ(one.unfinished, 1);
    EXPECT_DOUBLE_EQ(one.goalsFor, 0.5);       // (1 + 0) / 2: the cut-off 9 goals do not count
    EXPECT_DOUBLE_EQ(one.coins, 17.5);
    EXPECT_NEAR(one.seconds, 0.4, 1e-12);      // every match took its time
    EXPECT_DOUBLE_EQ(one.WinRate(), 0.0);
    const BalanceTable::Row& all = rows[2];
    EXPECT_EQ(all.level, 0);
    EXPECT_EQ(all.matches, 4);
    EXPECT_EQ(all.wins, 1);
    // The three finished matches share 3 + 1 + 0 goals, but the win rate divides by all four: 1 /
    // 4.
    EXPECT_DOUBLE_EQ(all.goalsFor, 4.0 / 3.0);
    EXPECT_DOUBLE_EQ(all.WinRate(), 0.25);
}

TEST(BalanceTable, TheWinRateIntervalIsWilsons)
{
    const struct {
        int wins, matches;
        double low, high;
    } cases[] = {{0, 10, 0.0, 0.2775}, {5, 10, 0.2366, 0.7634}, {10, 10, 0.7225, 1.0}, {140, 200, 0.6332, 0.7593}};
    for (const auto& c : cases) {
        BalanceTable::Row row;
        row.matches = c.matches;
        row.wins = c.wins;
        EXPECT_NEAR(row.WinRateLow(), c.low, 5e-4) << c.wins << "/" << c.matches;
        EXPECT_NEAR(row.WinRateHigh(), c.high, 5e-4) << c.wins << "/" << c.matches;
    }
}

TEST(BalanceTable, TheCsvHasARowPerLevelAndOneForAll)
{
    BalanceTable table;
    table.Add(Played(3, 2, 0, 50, 0.25));
    table.Add(Played(1, 0, 1, 10, 0.125));
    TempFolder folder;
    table.WriteCsv(folder.File("b.csv"));
    std::ifstream in(folder.File("b.csv"));
    std::stringstream text;
    text << in.rdbuf();
    // The total row names no scene and averages over matches: (50 + 10) / 2 coins, (0.25 + 0.125)
    // / 2 seconds.
    EXPECT_EQ(text.str(),
              "level,scene,matches,wins,draws,losses,unfinished,win_rate,goals_for,goals_against,coins,seconds\n"
              "1,ClassicLevel,1,0,0,1,0,0.000,0.000,1.000,10.00,0.1250\n"
              "3,ClassicLevel,1,1,0,0,0,1.000,2.000,0.000,50.00,0.2500\n"
              "all,,2,1,0,1,0,0.500,1.000,0.500,30.00,0.1875\n");
    // A missing folder is not created; the write throws instead.
    EXPECT_THROW(table.WriteCsv(folder.File("no/such/folder/b.csv")), std::runtime_error);
}

// Scene names longer than the table's usual column, as the shipped levels
// have: every column after the name keeps its place, and the plot makes room
// for the last name, which runs down to the right of its bar.
TEST(BalanceTable, LongSceneNamesKeepTheColumnsAndFitThePlot)
{
    BalanceTable table;
    table.Add({1, "TutorialLevel", true, 1, 0, 50, 0.1});
    table.Add({2, "DefendedGatesLevel", true, 0, 1, 10, 0.1});
    table.Add({3, "AVeryLongBonusRinkLevelName", true, 2, 2, 5, 0.1});
    std::ostringstream printed;
    table.Print(printed);
    std::istringstream lines(printed.str());
    std::string header, line;
    std::getline(lines, header);
    const std::size_t matchesEnd = header.find("matches") + std::string("matches").size();
    int rows = 0;
    while (std::getline(lines, line)) {
        ++rows;
        ASSERT_GT(line.size(), matchesEnd) << line;
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(line[matchesEnd - 1])))
            << "the match count is out of its column:\n" << header << '\n' << line;
        EXPECT_EQ(line[matchesEnd], ' ') << header << '\n' << line;
    }
    EXPECT_EQ(rows, 4);

    TempFolder folder;
    table.WriteSvg(folder.File("w.svg"), 1);
    std::ifstream in(folder.File("w.svg"));
    std::stringstream svg;
    svg << in.rdbuf();
    const std::string text = svg.str();
    const double width = std::stod(text.substr(text.find("width=\"") + 7));
    const std::size_t last = text.rfind("translate(");
    ASSERT_NE(last, std::string::npos);
    const double start = std::stod(text.substr(last + 10));
    // At 10 px a DejaVu Sans letter is at least 0.55 em wide; turned 40 degrees.
    const double run = 27 * 10 * 0.55 * std::cos(40 * 3.14159265 / 180);
    EXPECT_LE(start + run, width) << "the last scene's name is cut off";
}

} // namespace
