#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include <nlohmann/json_fwd.hpp>

namespace Tournaments {

// One team of a tournament: its place in the user's group and its points.
// In the group, Id 0 is the user's own team.
class TeamInfo {
public:
    TeamInfo(std::int32_t id, std::int32_t idInGroup);

    std::int32_t Id() const { return id_; }
    // Fixed slot in the group (0 .. group size - 1); playoff opponents hold 0.
    std::int32_t IdInGroup() const { return idInGroup_; }

    std::int32_t Score() const { return score_; }
    void SetScore(std::int32_t score) { score_ = score; }

    // The Id of every group opponent met so far, in match order.
    const std::vector<std::int32_t>& PlayedWithIds() const { return playedWithIds_; }
    std::vector<std::int32_t>& PlayedWithIds() { return playedWithIds_; }
    void SetPlayedWithIds(std::vector<std::int32_t> ids) { playedWithIds_ = std::move(ids); }

    // other.Score - Score: negative when this team stands higher. Group scores
    // stay small (reading refuses impossible ones), so the difference fits.
    std::int32_t CompareTo(const TeamInfo& other) const { return other.score_ - score_; }

    nlohmann::ordered_json ToJsonValue() const;

    bool operator==(const TeamInfo&) const = default;

private:
    friend class TournamentInfo;
    // Throws RecordReader::Failure; TournamentInfo::FromJson catches it.
    static TeamInfo FromJsonValue(const nlohmann::ordered_json& value, const std::string& path);

    std::int32_t id_;
    std::int32_t idInGroup_;
    std::int32_t score_ = 0;
    std::vector<std::int32_t> playedWithIds_;
};

} // namespace Tournaments
