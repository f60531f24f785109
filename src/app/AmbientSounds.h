#pragma once
#include <functional>
#include "platform/core/Math.h"

namespace platform {
class Engine;
}

// The sounds under the play, kept going frame by frame: in a match the
// crowd's murmur, louder as the puck nears the goal the player attacks, an
// "ooh" when a quick puck passes close to that goal and out again, and the
// player's skates while they move; between matches the menus' tune. All on
// real time, so slow motion does not stretch them.
class AmbientSounds {
public:
    using Play = std::function<void(const char* name, float volume)>;

    static constexpr float kQuietCrowd = 0.3f;   // the murmur with the puck far from the goal
    static constexpr float kLoudCrowd = 0.75f;   // and at the goal mouth
    static constexpr float kTuneVolume = 0.35f;
    static constexpr float kNearMiss = 1.6f;     // closer than this to the goal's middle, and out again
    static constexpr float kQuickPuck = 5.0f;    // units a second: slower is not a chance
    static constexpr float kSkating = 1.5f;      // the player's speed below which the skates are quiet
    static constexpr float kFullSkating = 6.0f;

    AmbientSounds(platform::Engine& engine, Play play);

    void SetInMatch(bool inMatch);
    // Sound is back on: the murmur (or the tune) starts again at once.
    void Resume() { untilBed_ = untilTune_ = 0.0f; }
    // A goal ends the chance in hand: no "ooh" for it.
    void EndChance() { chance_ = kNoChance; }
    // The crowd's "ooh" now (a shot off the post), and not again for the same chance.
    void Ooh();
    // Once a frame, after the frame's game work.
    void Advance();

    // How much of the crowd's voice a puck at that distance from the goal
    // draws: 0 at the far end of the rink, 1 at the goal mouth.
    static float Pressure(float distanceToGoal);

private:
    static constexpr float kNoChance = 1e9f;

    void Crowd(float seconds);
    void Skates(float seconds);
    void Tune(float seconds);

    platform::Engine& engine_;
    Play play_;
    bool inMatch_ = false;
    float untilBed_ = 0.0f, untilSkate_ = 0.0f, untilTune_ = 0.0f;
    int bed_ = 0;
    float pressure_ = 0.0f;
    float oohQuiet_ = 0.0f;     // seconds until the crowd may "ooh" again
    float chance_ = kNoChance;  // the puck's closest to the goal in this approach
    platform::Vector3 lastPuck_{0.0f}, lastPlayer_{0.0f};
    bool seenPuck_ = false, seenPlayer_ = false;
};
