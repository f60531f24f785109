/*
 * Turns a match into JSON text and back, handing over the reason for a bad record as text instead
 * of an exception.
 */
#include "tournament/Tournaments/MatchInfo.h"
#include <nlohmann/json.hpp>
#include "tournament/Tournaments/RecordReader.h"

namespace Tournaments {

MatchInfo::MatchInfo(std::int32_t teamId1, std::int32_t teamId2) : teamId1_(teamId1), teamId2_(teamId2) {}

std::string MatchInfo::ToJson() const
{
    nlohmann::ordered_json value = nlohmann::ordered_json::object();
    value["TeamId1"] = teamId1_;
    value["TeamId2"] = teamId2_;
    value["State"] = static_cast<std::int32_t>(state_);
    value["Team1Score"] = team1Score_;
    return value.dump();
}

std::optional<MatchInfo> MatchInfo::FromJson(std::string_view text, std::string& error)
{
    try {
        const nlohmann::ordered_json value = RecordReader::Parse(text);
        const RecordReader reader(value, "match");
        // Read into a local first, because the order in which arguments are evaluated is
        // unspecified: with both ids bad, the error names TeamId1.
        const std::int32_t teamId1 = reader.Int("TeamId1");
        MatchInfo match(teamId1, reader.Int("TeamId2"));
        // Checked before the cast, so a State of 5 fails with "match.State: 5 is outside 0 .. 2".
        // A missing State reads as 0, which is Begin.
        const std::int32_t state =
            reader.IntIn("State", std::int32_t(MatchState::Begin), std::int32_t(MatchState::Played));
        match.SetState(static_cast<MatchState>(state));
        match.SetTeam1Score(reader.Int("Team1Score"));
        return match;
    } catch (const RecordReader::Failure& failure) {
        error = failure.what();
        return std::nullopt;
    }
}

} // namespace Tournaments
