#pragma once
#include <string>

struct CommandLine;

// The balance run: N headless matches per level played by the autopilot,
// each from the loader scene with the stored "level" one below the level
// number and "botSubstractLevel" 0, shared out among processes of this same
// executable (the game's class-wide state allows one match at a time per
// process), each with its own data folder. The run shows its progress, then
// the table of results per level, and writes it as CSV with a plot of the
// win rate. Match i of every level plays with seed --seed + i, so the
// results do not depend on the number of jobs, nor on the slices (--shard)
// a run is cut into to spread it over machines.
namespace Simulator {

// Returns the exit status: 0, 2 for a broken flag, scene or folder.
int Run(const CommandLine& line, const std::string& executable);
// One job of a run (--simulate-worker K): plays its share of the matches and
// writes one line per match to standard output.
int RunWorker(const CommandLine& line, const std::string& executable);

} // namespace Simulator
