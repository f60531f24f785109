#pragma once
#include <map>
#include <ostream>
#include <string>
#include <vector>

// The results of a balance run, level by level: how each match of the
// autopilot against the bot ended, and what the designer reads from them
// (the table, its CSV and a plot of the win rate).
class BalanceTable {
public:
    struct Match {
        int level = 1;
        std::string scene;
        bool finished = false;  // false: the match was still going at the run's time limit
        int goalsFor = 0;
        int goalsAgainst = 0;
        int coins = 0;          // the balance's growth over the match
        double seconds = 0.0;   // real time to play it
    };

    struct Row {
        int level = 0;  // 0 for the row of all levels
        std::string scene;
        int matches = 0, wins = 0, draws = 0, losses = 0, unfinished = 0;
        // Means over the finished matches, except the time (over all).
        double goalsFor = 0.0, goalsAgainst = 0.0, coins = 0.0, seconds = 0.0;
        // Wins over finished matches, and its 95 % Wilson interval.
        double WinRate() const;
        double WinRateLow() const;
        double WinRateHigh() const;
    };

    void Add(const Match& match);

    // One row per level in level order, then the row of all levels.
    std::vector<Row> Rows() const;

    void Print(std::ostream& out) const;
    // Write the file or throw std::runtime_error naming it.
    void WriteCsv(const std::string& file) const;
    void WriteSvg(const std::string& file, int matchesPerLevel) const;

private:
    struct Sums {
        std::string scene;
        int matches = 0, wins = 0, draws = 0, losses = 0, unfinished = 0;
        double goalsFor = 0.0, goalsAgainst = 0.0, coins = 0.0, seconds = 0.0;
        Row Mean(int level) const;
    };

    std::map<int, Sums> levels_;
};
