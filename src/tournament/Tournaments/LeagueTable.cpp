/*
 * Looks up the fixed shape of a league's tournament by league id, giving null for an id outside
 * the table.
 */
#include "tournament/Tournaments/LeagueTable.h"

namespace Tournaments {

namespace {

// Row 0 sends 4 × 2 = 8 teams to the playoff, which takes 3 matches, as 2 ^ 3 = 8.
constexpr LeagueRow rows[LeagueTable::Count] = {
    {.teamsInGroup = 4, .teamsToPlayoff = 2, .groups = 4, .playoffMatches = 3},
    {.teamsInGroup = 6, .teamsToPlayoff = 2, .groups = 4, .playoffMatches = 3},
    {.teamsInGroup = 6, .teamsToPlayoff = 2, .groups = 8, .playoffMatches = 4},
    {.teamsInGroup = 8, .teamsToPlayoff = 4, .groups = 8, .playoffMatches = 5},
    {.teamsInGroup = 8, .teamsToPlayoff = 4, .groups = 8, .playoffMatches = 5},
};

} // namespace

const LeagueRow* LeagueTable::Row(std::int32_t leagueId)
{
    if (leagueId < 0 || leagueId >= Count)
        return nullptr;
    return &rows[leagueId];
}

} // namespace Tournaments
