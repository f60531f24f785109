#pragma once
#include <string>
#include "tournament/Tournaments/TournamentInfo.h"

// Tournaments as the controller writes them, for the record and reader tests.
namespace TournamentSamples {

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
    const auto team = [](int id, int slot, int score, std::vector<std::int32_t> played) {
        TeamInfo t(id, slot);
        t.SetScore(score);
        t.SetPlayedWithIds(std::move(played));
        return t;
    };
    Tournaments::TournamentInfo info(
        3, 8, 4,
        {team(12, 5, 6, {0, 4}), team(0, 2, 5, {8, 12, 4}), team(4, 7, 4, {3, 0, 12}), team(8, 0, 3, {0}),
         team(3, 1, 2, {4, 11}), team(11, 3, 1, {3}), team(6, 4, 0, {}), team(1, 6, 0, {})},
        {TeamInfo(2, 0), TeamInfo(10, 0), TeamInfo(9, 0), TeamInfo(5, 0)}, 0);
    info.SetUserMatchesPlayed(3);
    return info;
}

// Enough names for every league with index 0 kept out of the computer's draw.
inline constexpr std::int32_t TeamsCount = 13;

} // namespace TournamentSamples
