#pragma once
#include <string>
#include <vector>
#include "tournament/Tournaments/TournamentInfo.h"

// Tournaments as the controller writes them, for the record and reader tests.
namespace TournamentSamples {

inline Tournaments::TeamInfo Team(std::int32_t id, std::int32_t slot, std::int32_t score = 0,
                                  std::vector<std::int32_t> playedWith = {})
{
    Tournaments::TeamInfo team(id, slot);
    team.SetScore(score);
    team.SetPlayedWithIds(std::move(playedWith));
    return team;
}

// League 0 as bought: user (Id 0) in slot 1, chosen team 2, nothing played.
inline Tournaments::TournamentInfo NewLeague0()
{
    using Tournaments::TeamInfo;
    return Tournaments::TournamentInfo(0, 4, 2, {TeamInfo(5, 0), TeamInfo(0, 1), TeamInfo(3, 2), TeamInfo(9, 3)},
                                       {TeamInfo(4, 0), TeamInfo(7, 0)}, 2);
}

// League 3 in the middle of the group stage, re-sorted, with points and
// opponents recorded; the user chose team 0.
inline Tournaments::TournamentInfo MidLeague3()
{
    using Tournaments::TeamInfo;
    Tournaments::TournamentInfo info(
        3, 8, 4,
        {Team(12, 5, 6, {0, 4}), Team(0, 2, 5, {8, 12, 4}), Team(4, 7, 4, {3, 0, 12}), Team(8, 0, 3, {0}),
         Team(3, 1, 2, {4, 11}), Team(11, 3, 1, {3}), Team(6, 4), Team(1, 6)},
        {TeamInfo(2, 0), TeamInfo(10, 0), TeamInfo(9, 0), TeamInfo(5, 0)}, 0);
    info.SetUserMatchesPlayed(3);
    return info;
}

// Enough names for every league with index 0 kept out of the computer's draw.
inline constexpr std::int32_t TeamsCount = 13;

} // namespace TournamentSamples
