#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include "tournament/Tournaments/MatchState.h"

namespace Tournaments {

// One tournament match: the user's current one (TeamId1 0) or a simulated
// one between two other group teams. Never stored; its JSON goes to the log.
class MatchInfo {
public:
    MatchInfo(std::int32_t teamId1, std::int32_t teamId2);

    std::int32_t TeamId1() const { return teamId1_; }
    std::int32_t TeamId2() const { return teamId2_; }

    MatchState State() const { return state_; }
    void SetState(MatchState state) { state_ = state; }

    // Points of the first team out of the 3 at stake: 3 regulation win,
    // 2 shoot-out win, 1 shoot-out loss, 0 regulation loss.
    std::int32_t Team1Score() const { return team1Score_; }
    void SetTeam1Score(std::int32_t score) { team1Score_ = score; }

    std::string ToJson() const;
    // The match of a JSON text, or none with the reason in error.
    static std::optional<MatchInfo> FromJson(std::string_view text, std::string& error);

    bool operator==(const MatchInfo&) const = default;

private:
    std::int32_t teamId1_;
    std::int32_t teamId2_;
    MatchState state_ = MatchState::Begin;
    std::int32_t team1Score_ = 0;
};

} // namespace Tournaments
