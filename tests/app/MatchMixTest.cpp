#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>
#include "app/Autopilot.h"
#include "app/GameSounds.h"
#include "game/MatchSounds.h"
#include "rink/RinkSounds.h"
#include "support/ClassWideState.h"
#include "ui/ScreenSounds.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneManager.h"
#include "support/AudioLevels.h"
#include "support/GameAssets.h"

namespace {

constexpr int kRate = 44100;

// The loudness of a short sound as played: its loudest 20 ms at its volume.
float PlayedLoudness(const std::vector<float>& samples, float volume)
{
    const std::size_t window = kRate / 50;
    float loudest = 0.0f;
    for (std::size_t at = 0; at < samples.size(); at += window / 4)
        loudest = std::max(loudest, audio_levels::Rms(samples, at, window));
    return loudest * volume;
}

// A whole classic match by the autopilot, every sound mixed as the sound
// card would get it, and the result panel's button pressed at the end.
TEST(MatchMix, APlayedMatchNeverClipsNeverStopsDeadAndClicksAreHeard)
{
    ResetClassWideState();
    platform::Engine engine(GameAssets());
    auto recording = std::make_unique<platform::RecordingAudio>(engine.Log(), kRate);
    platform::RecordingAudio& audio = *recording;
    engine.SetAudio(std::move(recording));
    const GameSounds sounds(engine);
    Autopilot autopilot(engine, 3, false);
    engine.OnFrameStart.Add([&] { autopilot.QueueDue(); });
    engine.Scenes().LoadNow("ClassicLevel");
    while (engine.Clock().UnscaledTime() < 66.0)
        engine.Frame();

    auto count = [&](const char* name) {
        return std::count_if(audio.Plays().begin(), audio.Plays().end(), [&](const auto& p) { return p.name == name; });
    };
    ASSERT_GE(count(MatchSounds::kGoalHorn), 2) << "a match with goals";
    ASSERT_GE(count(ScreenSounds::kClick), 1) << "the result panel's button";
    ASSERT_GE(count(RinkSounds::kStickHit), 5);
    ASSERT_GE(count(MatchSounds::kWhistleEnd), 1);

    const std::vector<float>& mix = audio.Mixed();
    ASSERT_GT(mix.size(), static_cast<std::size_t>(65 * kRate));
    EXPECT_LE(audio_levels::Peak(mix), platform::Mixer::kCeiling + 1e-6f);
    EXPECT_LT(audio_levels::Peak(mix), 1.0f);
    const auto dead = audio_levels::StopDead(mix, kRate);
    EXPECT_FALSE(dead) << "a sound stops dead at " << static_cast<double>(*dead) / kRate << " s";

    // Something is heard nearly all the time, the crowd under the play.
    const std::size_t window = kRate / 20;
    std::size_t heard = 0, windows = 0;
    for (std::size_t at = 0; at + window <= mix.size(); at += window, ++windows)
        heard += audio_levels::Rms(mix, at, window) > audio_levels::kHeard;
    const double presence = static_cast<double>(heard) / static_cast<double>(windows);
    EXPECT_GT(presence, 0.9) << "sound present " << presence * 100.0 << " % of the match";
    ASSERT_GE(count(MatchSounds::kCrowdBed[0]) + count(MatchSounds::kCrowdBed[1]), 40);
    ASSERT_GE(count(RinkSounds::kSkate), 10);
    if (const char* wav = std::getenv("HOCKEY_MIX_WAV"))
        audio_levels::WriteWav(wav, mix, kRate);

    // The click against a typical shot of the match, as each was played.
    std::vector<float> shots;
    float click = 0.0f;
    for (const auto& p : audio.Plays()) {
        if (p.name == RinkSounds::kStickHit)
            shots.push_back(PlayedLoudness(*audio.SamplesOf(p.name), p.volume));
        if (p.name == ScreenSounds::kClick)
            click = PlayedLoudness(*audio.SamplesOf(p.name), p.volume);
    }
    std::nth_element(shots.begin(), shots.begin() + static_cast<long>(shots.size() / 2), shots.end());
    const float shot = shots[shots.size() / 2];
    EXPECT_GT(audio_levels::Decibels(click / shot), -12.0f) << "click " << click << ", shot " << shot;
    EXPECT_LT(audio_levels::Decibels(click / shot), 12.0f) << "click " << click << ", shot " << shot;
}

} // namespace
