#include "app/SimulationPlan.h"

#include <stdexcept>
#include <nlohmann/json.hpp>

std::int64_t SimulationPlan::SliceTotal() const
{
    const std::int64_t first = shard - 1;
    return first < Total() ? (Total() - first + shards - 1) / shards : 0;
}

std::string SimulationPlan::ToJson() const
{
    nlohmann::ordered_json json;
    json["matches_per_level"] = perLevel;
    json["levels"] = {from, to};
    json["seed"] = seed;
    json["shard"] = {shard, shards};
    return json.dump() + "\n";
}

SimulationPlan SimulationPlan::FromJson(const std::string& text, const std::string& file)
{
    SimulationPlan plan;
    try {
        const nlohmann::json json = nlohmann::json::parse(text);
        plan.perLevel = json.at("matches_per_level").get<int>();
        plan.from = json.at("levels").at(0).get<int>();
        plan.to = json.at("levels").at(1).get<int>();
        plan.seed = json.at("seed").get<std::uint32_t>();
        plan.shard = json.at("shard").at(0).get<int>();
        plan.shards = json.at("shard").at(1).get<int>();
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(file + ": " + e.what());
    }
    if (plan.perLevel < 1 || plan.from < 1 || plan.from > plan.to || plan.shards < 1 || plan.shard < 1 ||
        plan.shard > plan.shards)
        throw std::runtime_error(file + ": the run it describes is impossible");
    return plan;
}

bool SimulationPlan::SameRun(const SimulationPlan& other) const
{
    return from == other.from && to == other.to && perLevel == other.perLevel && seed == other.seed &&
           shards == other.shards;
}
