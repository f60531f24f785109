#pragma once
#include <filesystem>
#include <ostream>
#include <vector>
#include "app/BalanceTable.h"
#include "app/SimulationPlan.h"

// The folder a balance run leaves: the table (balance.csv), its plot
// (win-rate.svg), every match played (matches.csv) and the plan it played
// (run.json). A slice of a run leaves the same files for its own matches, and
// a merge reads them back from each slice's folder.
namespace RunFolder {

struct Played {
    int index = 0;  // the match's number within its level (its seed is the run's seed + index)
    BalanceTable::Match match;
};

struct Contents {
    SimulationPlan plan;
    std::vector<Played> matches;
};

// Prints the table to `out`, then writes the four files into `dir` (made if
// missing); throws std::runtime_error naming what could not be written.
void Write(const std::filesystem::path& dir, Contents contents, std::ostream& out);
// Throws std::runtime_error naming the file and line that does not read.
Contents Read(const std::filesystem::path& dir);

} // namespace RunFolder
