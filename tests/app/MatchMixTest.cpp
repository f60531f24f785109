#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>
#include "app/Autopilot.h"
#include "app/GameSounds.h"
#include "game/Game.h"
#include "game/Match.h"
#include "game/MatchSounds.h"
#include "rink/RinkSounds.h"
#include "support/ClassWideState.h"
#include "ui/ScreenSounds.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "support/AudioLevels.h"
#include "support/GameAssets.h"
#include "ui/SoundToggle.h"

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

// A classic level whose every sound is mixed as the sound card would get it.
class MatchMix : public ::testing::Test {
protected:
    MatchMix()
    {
        ResetClassWideState();
        auto recording = std::make_unique<platform::RecordingAudio>(engine.Log(), kRate);
        mixing = recording.get();
        engine.SetAudio(std::move(recording));
        sounds = std::make_unique<GameSounds>(engine);
    }
    void RunFor(double seconds)
    {
        const double until = engine.Clock().UnscaledTime() + seconds;
        while (engine.Clock().UnscaledTime() < until) {
            Note();
            engine.Frame();
        }
        Note();
    }
    // A whole classic match by the autopilot, and the result panel's button pressed at the end.
    void PlayAMatch()
    {
        Autopilot autopilot(engine, 3, false);
        engine.OnFrameStart.Add([&] { autopilot.QueueDue(); });
        engine.Scenes().LoadNow("ClassicLevel");
        RunFor(66.0);
        engine.OnFrameStart.Clear();
    }
    // Writes down where in the mix the plays not yet noted start (to a frame).
    void Note()
    {
        for (const auto& played : std::vector(mixing->Plays().begin() + static_cast<long>(timeline.size()), mixing->Plays().end()))
            timeline.push_back({played.name, played.volume, mixing->Mixed().size()});
    }
    // Where in the mix each sound started, in order.
    struct Heard {
        std::string name;
        float volume;
        std::size_t at;
    };
    std::vector<std::size_t> StartsOf(const char* name) const
    {
        std::vector<std::size_t> starts;
        for (const Heard& h : timeline)
            if (h.name == name)
                starts.push_back(h.at);
        return starts;
    }

    platform::Engine engine{GameAssets()};
    platform::RecordingAudio* mixing = nullptr;
    std::unique_ptr<GameSounds> sounds;
    std::vector<Heard> timeline;
};

TEST_F(MatchMix, APlayedMatchNeverClipsNeverStopsDeadAndClicksAreHeard)
{
    PlayAMatch();
    platform::RecordingAudio& audio = *mixing;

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

// Sound turned off in the middle of a match: the crowd's murmur stops at
// once (its take would go on for seconds), without a click; turned on
// again, the murmur comes back at once rather than at its next take.
TEST_F(MatchMix, SoundOffCutsWhatSoundsAndBackOnTheCrowdResumes)
{
    engine.Scenes().LoadNow("ClassicLevel");
    engine.Input().Queue({platform::PointerEvent::Type::Down, {270.0f, 300.0f}});
    engine.Input().Queue({platform::PointerEvent::Type::Up, {270.0f, 300.0f}});
    platform::RecordingAudio& audio = *mixing;
    const auto heardSince = [&](std::size_t from) {
        return audio_levels::Rms(audio.Mixed(), from, audio.Mixed().size() - from);
    };
    RunFor(2.0);
    ASSERT_GT(heardSince(audio.Mixed().size() - kRate / 10), audio_levels::kHeard) << "the crowd under the play";

    SoundToggle::SetSoundOn(false);
    RunFor(0.1);
    const std::size_t cut = audio.Mixed().size();
    RunFor(1.5);
    EXPECT_EQ(audio_levels::Peak(std::vector<float>(audio.Mixed().begin() + static_cast<long>(cut), audio.Mixed().end())), 0.0f)
        << "still sounding after the switch";

    SoundToggle::SetSoundOn(true);
    const std::size_t back = audio.Mixed().size();
    RunFor(0.2);
    EXPECT_GT(heardSince(back), audio_levels::kHeard) << "the crowd back at once";
    EXPECT_TRUE(std::any_of(timeline.begin(), timeline.end(), [&](const Heard& h) {
        return h.at >= back && (h.name == MatchSounds::kCrowdBed[0] || h.name == MatchSounds::kCrowdBed[1]);
    }));
    const auto dead = audio_levels::StopDead(audio.Mixed(), kRate);
    EXPECT_FALSE(dead) << "a sound stops dead at " << static_cast<double>(*dead) / kRate << " s";
}

// The match as a listener hears it, by measurement: no click anywhere, no
// silence in the play, and every happening clear above the crowd's murmur
// without the murmur sinking out of hearing or drowning the play.
TEST_F(MatchMix, AListenerHearsNoClickNoSilenceAndEveryHappeningOverTheMurmur)
{
    PlayAMatch();
    const std::vector<float>& mix = mixing->Mixed();
    const auto dbAt = [&](std::size_t at, double seconds) {
        return audio_levels::Decibels(audio_levels::Rms(mix, at, static_cast<std::size_t>(seconds * kRate)));
    };
    // The horn is three saw waves, whose edges are steps by design (its
    // buzz, a hundred and more a second): it is listened to apart.
    std::vector<std::pair<std::size_t, std::size_t>> rest, horns;
    std::size_t from = 0;
    for (const std::size_t at : StartsOf(MatchSounds::kGoalHorn)) {
        rest.emplace_back(from, at);
        from = std::min(mix.size(), at + static_cast<std::size_t>(1.7 * kRate));
        horns.emplace_back(at, from);
    }
    rest.emplace_back(from, mix.size());
    const auto worstClick = [&](const std::vector<std::pair<std::size_t, std::size_t>>& parts) {
        float worst = 0.0f;
        for (const auto& [a, b] : parts)
            worst = std::max(worst, audio_levels::WorstClick(std::vector<float>(mix.begin() + static_cast<long>(a),
                                                                                mix.begin() + static_cast<long>(b)),
                                                             kRate));
        return worst;
    };
    const float click = worstClick(rest);
    const std::vector<std::size_t> whistles = StartsOf(MatchSounds::kWhistleStart), ends = StartsOf(MatchSounds::kWhistleEnd);
    ASSERT_FALSE(whistles.empty());
    ASSERT_FALSE(ends.empty());
    const double silence = audio_levels::LongestSilence(mix, kRate, whistles.front(), ends.front());
    std::printf("worst click %.1f (the horn's own edges %.1f); longest silence in play %.2f s\n", click, worstClick(horns),
                silence);
    EXPECT_LT(click, 6.0f) << "a click";
    EXPECT_LT(silence, 0.25) << "a silence in the play";
    // The measure hears a click: a tone at 0.2 stopped dead over the murmur.
    std::vector<float> clicked(mix.begin() + static_cast<long>(whistles.front() + kRate),
                               mix.begin() + static_cast<long>(whistles.front() + 2 * kRate));
    for (std::size_t i = 0; i < clicked.size() / 2; ++i)
        clicked[i] += 0.2f * static_cast<float>(std::sin(2.0 * 3.14159265 * 440.0 * static_cast<double>(i) / kRate + 1.0));
    EXPECT_GT(audio_levels::WorstClick(clicked, kRate), 6.0f);

    // The murmur alone: 100 ms stretches with no happening begun in the 1.2 s before.
    std::vector<float> bed;
    const auto window = static_cast<std::size_t>(kRate / 10);
    for (std::size_t at = whistles.front() + kRate; at + window < ends.front(); at += window) {
        const bool quiet = std::none_of(timeline.begin(), timeline.end(), [&](const Heard& h) {
            return h.name != MatchSounds::kCrowdBed[0] && h.name != MatchSounds::kCrowdBed[1] && h.name != RinkSounds::kSkate &&
                   h.at <= at + window && h.at + static_cast<std::size_t>(1.2 * kRate) > at;
        });
        if (quiet)
            bed.push_back(dbAt(at, 0.1));
    }
    std::sort(bed.begin(), bed.end());
    ASSERT_GT(bed.size(), 20u);
    const float bedDb = bed[bed.size() / 2];
    std::printf("murmur median %.1f dBFS over %zu stretches (%.1f..%.1f)\n", bedDb, bed.size(), bed.front(), bed.back());
    EXPECT_GT(bedDb, -32.0f) << "the murmur sinks out of hearing";
    EXPECT_LT(bedDb, -20.0f) << "the murmur drowns the play";
    for (const char* name : {RinkSounds::kStickHit, RinkSounds::kBoard, RinkSounds::kPost, MatchSounds::kCheer,
                             MatchSounds::kGroan, MatchSounds::kOoh, MatchSounds::kWhistleStart, MatchSounds::kWhistleEnd,
                             MatchSounds::kGoalHorn}) {
        std::vector<float> loud;
        for (const std::size_t at : StartsOf(name)) {
            float top = -200.0f;
            for (std::size_t t = at; t < at + static_cast<std::size_t>(0.6 * kRate); t += kRate / 200)
                top = std::max(top, dbAt(t, 0.02));
            loud.push_back(top);
        }
        std::sort(loud.begin(), loud.end());
        if (loud.empty())
            continue;
        const float above = loud[loud.size() / 2] - bedDb;
        std::printf("%-14s x%-3zu median loudest 20 ms %.1f dBFS (%.1f above the murmur)\n", name, loud.size(),
                    loud[loud.size() / 2], above);
        EXPECT_GT(above, 6.0f) << name << " is lost in the murmur";
    }
}

// The player's goal and the bot's, a few seconds apart in one match: the
// roar with its horn stands well above the murmur and lasts, the groan is
// smaller, shorter and darker.
TEST_F(MatchMix, EachSidesGoalHasItsOwnAnswer)
{
    engine.Scenes().LoadNow("ClassicLevel");
    engine.Input().Queue({platform::PointerEvent::Type::Down, {270.0f, 300.0f}});
    engine.Input().Queue({platform::PointerEvent::Type::Up, {270.0f, 300.0f}});
    RunFor(3.0);
    Game::Instance()->ActiveMatch()->AddUserScore();
    RunFor(4.0);
    Game::Instance()->ActiveMatch()->AddBotScore();
    RunFor(4.0);
    const std::vector<float>& mix = mixing->Mixed();
    const std::vector<std::size_t> cheers = StartsOf(MatchSounds::kCheer), groans = StartsOf(MatchSounds::kGroan);
    ASSERT_EQ(cheers.size(), 1u);
    ASSERT_EQ(groans.size(), 1u);
    ASSERT_TRUE(StartsOf(MatchSounds::kGoalHorn) == cheers) << "the horn over the player's goal only";
    const auto db = [&](std::size_t at, double seconds) {
        return audio_levels::Decibels(audio_levels::Rms(mix, at, static_cast<std::size_t>(seconds * kRate)));
    };
    const float bed = db(cheers[0] - kRate, 1.0);  // the murmur just before
    // How long the answer stands 3 dB over the murmur, in 100 ms stretches.
    const auto lasts = [&](std::size_t at) {
        double seconds = 0.0;
        for (std::size_t t = at; db(t, 0.1) > bed + 3.0f; t += kRate / 10)
            seconds += 0.1;
        return seconds;
    };
    // Zero crossings a second of the sound on its own: how bright it is.
    const auto crossings = [&](const char* name) {
        const std::vector<float>& s = *mixing->SamplesOf(name);
        std::size_t n = 0;
        for (std::size_t i = 1; i < s.size(); ++i)
            n += (s[i - 1] < 0.0f) != (s[i] < 0.0f);
        return static_cast<double>(n) * kRate / static_cast<double>(s.size());
    };
    const float cheer = db(cheers[0], 1.5) - bed, groan = db(groans[0], 1.5) - bed;
    const double cheerLasts = lasts(cheers[0]), groanLasts = lasts(groans[0]);
    const double cheerBright = crossings(MatchSounds::kCheer), groanBright = crossings(MatchSounds::kGroan);
    std::printf("murmur %.1f dBFS; the player's goal %.1f dB over it for %.1f s (%.0f crossings/s), the bot's %.1f dB "
                "for %.1f s (%.0f crossings/s)\n",
                bed, cheer, cheerLasts, cheerBright, groan, groanLasts, groanBright);
    EXPECT_GT(cheer, 6.0f) << "the roar stands well above the murmur";
    EXPECT_GT(groan, 1.0f) << "the groan is heard";
    EXPECT_GT(cheer - groan, 4.0f) << "and is smaller";
    EXPECT_GT(cheerLasts, groanLasts + 0.5) << "and shorter";
    EXPECT_GT(cheerBright, groanBright * 1.3) << "and darker";
}

} // namespace
