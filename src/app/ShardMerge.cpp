#include "app/ShardMerge.h"

#include <iostream>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include "app/CommandLine.h"
#include "app/RunFolder.h"

namespace fs = std::filesystem;

namespace {

std::string Slice(const SimulationPlan& plan)
{
    return std::to_string(plan.shard) + "/" + std::to_string(plan.shards);
}

int Merge(const CommandLine& line)
{
    RunFolder::Contents whole;
    std::set<int> slices;
    std::set<std::pair<int, int>> played;
    for (const std::string& dir : line.mergeDirs) {
        RunFolder::Contents part = RunFolder::Read(dir);
        if (slices.empty()) {
            whole.plan = part.plan;
        } else if (!part.plan.SameRun(whole.plan)) {
            throw std::runtime_error(dir + ": slice " + Slice(part.plan) + " of another run than " +
                                     line.mergeDirs.front() + " (matches per level, levels, seed or slice count differ)");
        }
        if (!slices.insert(part.plan.shard).second)
            throw std::runtime_error(dir + ": slice " + Slice(part.plan) + " is given twice");
        if (static_cast<std::int64_t>(part.matches.size()) != part.plan.SliceTotal())
            throw std::runtime_error(dir + ": slice " + Slice(part.plan) + " holds " +
                                     std::to_string(part.matches.size()) + " matches, not its " +
                                     std::to_string(part.plan.SliceTotal()) + " (an unfinished run?)");
        for (RunFolder::Played& p : part.matches) {
            if (!played.insert({p.match.level, p.index}).second)
                throw std::runtime_error(dir + ": match " + std::to_string(p.index) + " of level " +
                                         std::to_string(p.match.level) + " is in two slices");
            whole.matches.push_back(std::move(p));
        }
    }
    for (int s = 1; s <= whole.plan.shards; ++s)
        if (!slices.count(s))
            throw std::runtime_error("slice " + std::to_string(s) + "/" + std::to_string(whole.plan.shards) +
                                     " is missing from the folders to merge");
    whole.plan.shard = whole.plan.shards = 1;
    const fs::path outDir = line.outDir.empty() ? fs::path("balance") : fs::path(line.outDir);
    const std::size_t count = whole.matches.size();
    RunFolder::Write(outDir, std::move(whole), std::cout);
    std::cout << "wrote " << (outDir / "balance.csv").string() << " and " << (outDir / "win-rate.svg").string() << " ("
              << count << " matches from " << slices.size() << (slices.size() == 1 ? " slice)\n" : " slices)\n");
    return 0;
}

} // namespace

namespace ShardMerge {

int Run(const CommandLine& line)
{
    try {
        return Merge(line);
    } catch (const std::runtime_error& e) {
        std::cerr << "hockey: " << e.what() << '\n';
        return 2;
    }
}

} // namespace ShardMerge
