#include "app/AmbientSounds.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include "control/UserPlayerControl.h"
#include "game/Match.h"
#include "game/MatchSounds.h"
#include "platform/engine/Engine.h"
#include "rink/Gates.h"
#include "rink/Player.h"
#include "rink/Puck.h"
#include "rink/RinkSounds.h"
#include "ui/ScreenSounds.h"

namespace {

// The crowd's pressure reaches its fullest this close to the goal, none from this far.
constexpr float kPressingDistance = 2.0f;
constexpr float kFarDistance = 16.0f;
// A take of the murmur starts this long before the last one ends, over its fade.
constexpr float kBedOverlap = 0.8f;
// How fast the murmur follows the play, per second.
constexpr float kPressureRate = 1.5f;
constexpr float kStrokeSeconds = 0.32f;
constexpr float kOohVolume = 0.7f;
// One breath of the crowd for one chance: a shot off the post and on past the goal.
constexpr float kOohQuiet = 1.5f;

} // namespace

AmbientSounds::AmbientSounds(platform::Engine& engine, Play play) : engine_(engine), play_(std::move(play)) {}

float AmbientSounds::Pressure(float distanceToGoal)
{
    return std::clamp((kFarDistance - distanceToGoal) / (kFarDistance - kPressingDistance), 0.0f, 1.0f);
}

void AmbientSounds::SetInMatch(bool inMatch)
{
    if (inMatch == inMatch_)
        return;
    inMatch_ = inMatch;
    Resume();
    untilSkate_ = 0.0f;
    chance_ = kNoChance;
    seenPuck_ = seenPlayer_ = false;
}

void AmbientSounds::Ooh()
{
    chance_ = kNoChance;
    if (oohQuiet_ > 0.0f)
        return;
    play_(MatchSounds::kOoh, kOohVolume);
    oohQuiet_ = kOohQuiet;
    Match::OnNearMiss.Raise();
}

void AmbientSounds::Advance()
{
    const float seconds = engine_.Clock().UnscaledFrameTime();
    oohQuiet_ -= seconds;
    if (inMatch_) {
        Crowd(seconds);
        Skates(seconds);
    } else {
        Tune(seconds);
    }
}

void AmbientSounds::Crowd(float seconds)
{
    const Puck* puck = Puck::Instance();
    const Gates* gates = Gates::Instance();
    if (puck && gates) {
        const platform::Vector3 at = puck->Transform().Position();
        const platform::Vector3 mouth = (gates->MinAimPosition() + gates->MaxAimPosition()) * 0.5f;
        const float distance = glm::length(at - mouth);
        const float target = Pressure(distance);
        pressure_ += (target - pressure_) * std::min(1.0f, kPressureRate * seconds);
        // A quick puck close by and away again, with no goal between: a chance missed.
        const float frame = engine_.Clock().FrameTime();
        const float speed = seenPuck_ && frame > 0.0f ? glm::length(at - lastPuck_) / frame : 0.0f;
        if (distance < kNearMiss && speed > kQuickPuck)
            chance_ = std::min(chance_, distance);
        else if (chance_ < kNearMiss && distance > kNearMiss)
            Ooh();
        lastPuck_ = at;
        seenPuck_ = true;
    }
    untilBed_ -= seconds;
    if (untilBed_ <= 0.0f) {
        play_(MatchSounds::kCrowdBed[bed_], kQuietCrowd + (kLoudCrowd - kQuietCrowd) * pressure_);
        bed_ = 1 - bed_;
        untilBed_ += MatchSounds::kCrowdBedSeconds - kBedOverlap;
    }
}

// A stroke of the blades at every push, louder the quicker the player goes.
void AmbientSounds::Skates(float seconds)
{
    const UserPlayerControl* control = UserPlayerControl::Instance();
    const Player* player = control ? control->Player() : nullptr;
    if (!player)
        return;
    const platform::Vector3 at = player->Transform().Position();
    const float frame = engine_.Clock().FrameTime();
    const float speed = seenPlayer_ && frame > 0.0f ? glm::length(at - lastPlayer_) / frame : 0.0f;
    lastPlayer_ = at;
    seenPlayer_ = true;
    untilSkate_ -= seconds;
    if (speed < kSkating || untilSkate_ > 0.0f)
        return;
    play_(RinkSounds::kSkate, std::clamp(speed / kFullSkating, 0.2f, 1.0f) * 0.5f);
    untilSkate_ = kStrokeSeconds;
}

void AmbientSounds::Tune(float seconds)
{
    untilTune_ -= seconds;
    if (untilTune_ > 0.0f)
        return;
    play_(ScreenSounds::kMenuTune, kTuneVolume);
    untilTune_ += ScreenSounds::kMenuTuneSeconds;
}
