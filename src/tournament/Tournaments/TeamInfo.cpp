/*
 * Converts one team record to JSON and back under the same four keys, so a key renamed on one side
 * must be renamed on the other.
 */
#include "tournament/Tournaments/TeamInfo.h"
#include "tournament/Tournaments/RecordReader.h"

namespace Tournaments {

TeamInfo::TeamInfo(std::int32_t id, std::int32_t idInGroup) : id_(id), idInGroup_(idInGroup) {}

nlohmann::ordered_json TeamInfo::ToJsonValue() const
{
    nlohmann::ordered_json value = nlohmann::ordered_json::object();
    value["Id"] = id_;
    value["IdInGroup"] = idInGroup_;
    value["Score"] = score_;
    value["PlayedWithIds"] = playedWithIds_;
    return value;
}

TeamInfo TeamInfo::FromJsonValue(const nlohmann::ordered_json& value, const std::string& path)
{
    const RecordReader reader(value, path);
    const std::int32_t id = reader.Int("Id");
    TeamInfo team(id, reader.Int("IdInGroup"));
    team.SetScore(reader.Int("Score"));
    // An absent list leaves the team with no opponents met, just as absent numbers read as 0.
    if (auto ids = reader.IntList("PlayedWithIds"))
        team.SetPlayedWithIds(std::move(*ids));
    return team;
}

} // namespace Tournaments
