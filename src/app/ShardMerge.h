#pragma once

struct CommandLine;

// `--merge DIR...`: the folders that the slices of one balance run left
// (`--shard I/K`, one folder each, any order) made into the table, plot and
// files that playing the whole run on one machine gives.
namespace ShardMerge {

// Returns the exit status: 0, or 2 with one line when a folder does not read,
// belongs to another run, repeats a slice or a match, or a slice is missing.
int Run(const CommandLine& line);

} // namespace ShardMerge
