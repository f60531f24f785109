#pragma once
#include <cstdint>

namespace Tournaments {

// The shape of one league's tournament.
struct LeagueRow {
    std::int32_t teamsInGroup;    // the user's group, user included
    std::int32_t teamsToPlayoff;  // best-placed teams of the group that go on
    std::int32_t groups;          // stored with the tournament, read by no rule
    std::int32_t playoffMatches;  // the user's playoff matches, the top-team match included

    // Drawn playoff opponents: every playoff match but the first, which is
    // against the best other team of the user's group.
    std::int32_t PlayoffTeams() const { return playoffMatches - 1; }
};

// The fixed table of leagues, indexed by the league id of a tournament. In
// every row groups × teamsToPlayoff = 2 ^ playoffMatches.
class LeagueTable {
public:
    static constexpr std::int32_t Count = 5;

    // The row of a league, or nullptr for an id outside 0 .. Count - 1.
    static const LeagueRow* Row(std::int32_t leagueId);
};

} // namespace Tournaments
