#pragma once

namespace platform {
class AudioService;
}

// What a match sounds like: the referee's whistles at its start and end,
// the goal's horn, and the crowd: its murmur under the play (two takes,
// played one over the other's end so it never stops), its "ooh" at a near
// miss, its cheer for the player's goal and its groan at the bot's.
class MatchSounds {
public:
    static constexpr const char* kGoalHorn = "goal_horn";
    static constexpr const char* kCheer = "cheer";
    static constexpr const char* kWhistleStart = "whistle_start";
    static constexpr const char* kWhistleEnd = "whistle_end";
    static constexpr const char* kCrowdBed[2] = {"crowd_bed_1", "crowd_bed_2"};
    static constexpr float kCrowdBedSeconds = 2.4f;
    static constexpr const char* kOoh = "ooh";
    static constexpr const char* kGroan = "groan";

    static void AddTo(platform::AudioService& audio);
};
