#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>
#include "game/Game.h"
#include "app/GameSounds.h"
#include "game/MatchSounds.h"
#include "rink/RinkSounds.h"
#include "support/ClassWideState.h"
#include "ui/ScreenSounds.h"
#include "game/KeySave.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/audio/SoundClip.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Log.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClickTarget.h"
#include "rink/Player.h"
#include "rink/Puck.h"
#include "support/GameAssets.h"
#include "ui/SoundToggle.h"

namespace {

using Played = platform::RecordingAudio::Played;

// The classic level with the game's sounds going to a recording backend.
class GameSoundsTest : public ::testing::Test {
protected:
    GameSoundsTest()
    {
        ResetClassWideState();
        auto recording = std::make_unique<platform::RecordingAudio>(engine.Log());
        audio = recording.get();
        engine.SetAudio(std::move(recording));
        sounds = std::make_unique<GameSounds>(engine);
        engine.Scenes().LoadNow("ClassicLevel");
        Frames(30);
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            engine.Frame();
    }
    // What played on a happening, without what sounds under the play all the
    // time (the crowd's murmur, the skates, the menus' tune).
    std::vector<Played> Events() const
    {
        std::vector<Played> events;
        for (const Played& p : audio->Plays())
            if (!Underneath(p.name))
                events.push_back(p);
        return events;
    }
    static bool Underneath(const std::string& name)
    {
        return name == MatchSounds::kCrowdBed[0] || name == MatchSounds::kCrowdBed[1] || name == RinkSounds::kSkate ||
               name == ScreenSounds::kMenuTune;
    }
    std::vector<Played> Named(const char* name) const
    {
        std::vector<Played> named;
        for (const Played& p : audio->Plays())
            if (p.name == name)
                named.push_back(p);
        return named;
    }
    // Frames until something plays on a happening, at most limit of them.
    std::vector<Played> UntilPlayed(int limit = 180)
    {
        audio->Clear();
        for (int i = 0; i < limit && Events().empty(); ++i)
            engine.Frame();
        return Events();
    }
    void Press()
    {
        engine.Input().Queue({platform::PointerEvent::Type::Down, {270.0f, 300.0f}});
        engine.Frame();
    }
    void Release()
    {
        engine.Input().Queue({platform::PointerEvent::Type::Up, {270.0f, 300.0f}});
        engine.Frame();
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const Played& p : Events())
            names.push_back(p.name);
        return names;
    }
    // The free puck sent sliding from a point.
    void Slide(const platform::Vector3& from, const platform::Vector3& velocity)
    {
        Puck& puck = *Puck::Instance();
        puck.Transform().SetPosition(from);
        puck.Rigidbody()->SetVelocity(velocity);
    }

    platform::Engine engine{GameAssets()};
    platform::RecordingAudio* audio = nullptr;
    std::unique_ptr<GameSounds> sounds;
};

// Counts the near misses that the crowd is told of, while it lives.
struct NearMisses {
    NearMisses() { Match::OnNearMiss.Add(this, &NearMisses::Match_OnNearMiss); }
    ~NearMisses() { Match::OnNearMiss.Remove(this, &NearMisses::Match_OnNearMiss); }
    void Match_OnNearMiss() { ++count; }
    int count = 0;
};

TEST_F(GameSoundsTest, TheWhistleBlowsAtTheFirstTouchAndAtTheEndWithTheRewardsChime)
{
    // Loading, the puck settling on the ice, the waiting menu: only the menu's tune.
    EXPECT_TRUE(Events().empty()) << Names().front();
    EXPECT_EQ(audio->Plays().size(), 1u);
    EXPECT_EQ(Named(ScreenSounds::kMenuTune).size(), 1u);
    audio->Clear();
    Press();
    ASSERT_FALSE(Events().empty());
    EXPECT_EQ(Events()[0].name, MatchSounds::kWhistleStart);
    EXPECT_FLOAT_EQ(Events()[0].volume, 0.7f);
    Release();

    audio->Clear();
    while (engine.Clock().UnscaledTime() < 62.0)
        engine.Frame();
    const std::vector<std::string> names = Names();
    ASSERT_EQ(std::count(names.begin(), names.end(), MatchSounds::kWhistleEnd), 1);
    const auto end = std::find(names.begin(), names.end(), MatchSounds::kWhistleEnd);
    // The reward is paid when the match is settled, right after its whistle.
    EXPECT_NE(std::find(end, names.end(), ScreenSounds::kCoin), names.end());
    EXPECT_EQ(std::count(names.begin(), names.end(), MatchSounds::kWhistleStart), 0);
}

// The home crowd: the horn over its cheer for the player's goal, a smaller
// groan and no horn for the bot's.
TEST_F(GameSoundsTest, OnlyGoalsThatCountSoundAndTheCrowdTakesThePlayersSide)
{
    Match& match = *Game::Instance()->ActiveMatch();
    match.AddUserScore();  // before the start: no point, no sound
    EXPECT_TRUE(Events().empty());
    Press();
    audio->Clear();
    match.AddUserScore();
    match.AddBotScore();
    match.AddUserScore();
    const std::vector<std::string> expected = {MatchSounds::kCheer, MatchSounds::kGoalHorn, MatchSounds::kGroan,
                                               MatchSounds::kCheer, MatchSounds::kGoalHorn};
    ASSERT_EQ(Names(), expected);
    const auto plays = Events();
    EXPECT_LT(plays[1].volume, 1.0f) << "the horn leaves room for what sounds with it";
    // How much smaller the bot's goal sounds, as heard over the murmur: MatchMix.EachSidesGoalHasItsOwnAnswer.
}

TEST_F(GameSoundsTest, ThePuckKnocksOnBoardsAndRingsOnPostsLouderTheHarder)
{
    // The left board's face is at x = -6, the goal's left post (seen from
    // the user) at (1.6, 9).
    const struct {
        const char* what;
        platform::Vector3 from, velocity;
        const char* sound;  // null: too soft to hear
    } cases[] = {
        {"a touch on the board", {-5.6f, 0.1f, 0.0f}, {-0.8f, 0.0f, 0.0f}, nullptr},
        {"a knock on the board", {-5.0f, 0.1f, 0.0f}, {-3.0f, 0.0f, 0.0f}, RinkSounds::kBoard},
        {"a hard knock on the board", {-5.0f, 0.1f, 0.0f}, {-8.0f, 0.0f, 0.0f}, RinkSounds::kBoard},
        {"a shot at the post", {1.6f, 0.1f, 6.0f}, {0.0f, 0.0f, 6.0f}, RinkSounds::kPost},
    };
    float last = 0.0f;
    for (const auto& c : cases) {
        Slide(c.from, c.velocity);
        const NearMisses misses;
        const std::vector<Played> plays = UntilPlayed(60);
        if (!c.sound) {
            EXPECT_TRUE(plays.empty()) << c.what << ": " << plays.front().name;
            continue;
        }
        ASSERT_FALSE(plays.empty()) << c.what;
        EXPECT_EQ(plays[0].name, c.sound) << c.what;
        const bool ooh = std::any_of(plays.begin(), plays.end(), [](const Played& p) { return p.name == MatchSounds::kOoh; });
        EXPECT_EQ(ooh, std::string(c.sound) == RinkSounds::kPost) << c.what << ": the crowd's ooh at the post only";
        EXPECT_EQ(misses.count, ooh ? 1 : 0) << c.what << ": the crowd sees what it oohs at, once";
        EXPECT_GT(plays[0].volume, 0.0f) << c.what;
        EXPECT_LE(plays[0].volume, 1.0f) << c.what;
        if (std::string(c.sound) == RinkSounds::kBoard) {
            EXPECT_GT(plays[0].volume, last) << c.what;
            last = plays[0].volume;
        }
    }
}

TEST_F(GameSoundsTest, EveryShotHitsTheStickAFullShotLouderThanADrop)
{
    Player& user = *Player::User();
    const auto take = [&] {
        Slide(user.Transform().Position() + platform::Vector3(0.0f, 0.0f, 1.0f), {0.0f, 0.0f, -3.0f});
        for (int i = 0; i < 120 && !user.OwningPuck(); ++i)
            engine.Frame();
        ASSERT_TRUE(user.OwningPuck());
    };
    take();
    audio->Clear();
    user.AddPushForce({0.0f, 0.0f, 1.0f});
    ASSERT_EQ(Names(), std::vector<std::string>{RinkSounds::kStickHit});
    const float full = Events()[0].volume;
    EXPECT_GT(full, 0.9f);

    Frames(60);
    take();
    audio->Clear();
    user.LosePuck();  // half the player's forward
    ASSERT_EQ(Names(), std::vector<std::string>{RinkSounds::kStickHit});
    EXPECT_LT(Events()[0].volume, full * 0.7f);
    EXPECT_GE(Events()[0].volume, 0.25f);
}

TEST_F(GameSoundsTest, CoinsChimeOnlyWhenTheBalanceGrows)
{
    const struct {
        int change;
        bool chimes;
    } cases[] = {{5, true}, {-3, false}, {0, false}, {1, true}};
    for (const auto& c : cases) {
        audio->Clear();
        KeySave::SetCoins(KeySave::Coins() + c.change);
        EXPECT_EQ(Names(), c.chimes ? std::vector<std::string>{ScreenSounds::kCoin} : std::vector<std::string>{})
            << c.change;
        if (c.chimes) {
            EXPECT_FLOAT_EQ(Events()[0].volume, 0.5f);
        }
    }
}

TEST_F(GameSoundsTest, ATappedButtonClicksOneThatCannotBePressedDoesNot)
{
    const nlohmann::json doc = {
        {"objects",
         {{{"name", "Overlay"},
           {"components", {{{"type", "Canvas"}}}},
           {"children",
            {{{"name", "Live"},
              {"components", {{{"type", "RectTransform"}, {"_anchoredPosition", {-100, 0}}, {"_sizeDelta", {120, 80}}},
                              {{"type", "Button"}}}}},
             {{"name", "Dead"},
              {"components", {{{"type", "RectTransform"}, {"_anchoredPosition", {100, 0}}, {"_sizeDelta", {120, 80}}},
                              {{"type", "Button"}, {"_interactable", false}}}}}}}}}}};
    for (platform::SceneObject* root : platform::SceneLoader(engine.Scenes()).BuildScene(engine.ActiveScene(), doc, "buttons"))
        engine.ActiveScene().Create(*root);
    const auto tap = [&](const std::string& name) {
        std::string why;
        const auto centre = platform::ClickTarget(engine.ActiveScene(), name, why);
        ASSERT_TRUE(centre) << why;
        audio->Clear();
        engine.Input().Queue({platform::PointerEvent::Type::Down, *centre});
        engine.Input().Queue({platform::PointerEvent::Type::Up, *centre});
        engine.Frame();
    };
    tap("Live");
    ASSERT_EQ(Names(), std::vector<std::string>{ScreenSounds::kClick});
    EXPECT_FLOAT_EQ(Events()[0].volume, 0.9f);
    tap("Dead");
    EXPECT_TRUE(Events().empty());
}

TEST_F(GameSoundsTest, WithSoundTurnedOffNothingPlaysUntilItIsBackOn)
{
    SoundToggle::SetSoundOn(false);
    audio->Clear();  // the menu's tune, begun before
    const NearMisses misses;
    Slide({1.6f, 0.1f, 6.0f}, {0.0f, 0.0f, 6.0f});
    Frames(60);
    Press();
    Game::Instance()->ActiveMatch()->AddUserScore();
    KeySave::SetCoins(KeySave::Coins() + 5);
    Slide({-5.0f, 0.1f, 0.0f}, {-8.0f, 0.0f, 0.0f});
    Frames(60);
    EXPECT_TRUE(audio->Plays().empty()) << audio->Plays().front().name;
    EXPECT_EQ(misses.count, 1) << "a silent game still shows the crowd's ooh";
    EXPECT_EQ(engine.Store().GetInt(KeySave::sound, -1), 0);

    SoundToggle::SetSoundOn(true);
    KeySave::SetCoins(KeySave::Coins() + 5);
    EXPECT_EQ(Names(), std::vector<std::string>{ScreenSounds::kCoin});
}

TEST_F(GameSoundsTest, AnotherSceneBringsItsOwnPuckAndMatch)
{
    engine.Scenes().LoadNow("ShootOutLevel");
    Frames(5);
    audio->Clear();
    Press();
    Game::Instance()->ActiveMatch()->AddUserScore();
    const std::vector<std::string> names = Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), MatchSounds::kWhistleStart), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), MatchSounds::kGoalHorn), 1);
    Slide({-5.0f, 0.1f, 0.0f}, {-8.0f, 0.0f, 0.0f});
    const std::vector<Played> knock = UntilPlayed(60);
    ASSERT_FALSE(knock.empty());
    EXPECT_EQ(knock[0].name, RinkSounds::kBoard);
}

// Under the whole match the crowd's murmur, take after take with no gap,
// louder with the puck at the goal than at the far end; the menus' tune
// only while no match is on; the skates while the player moves.
TEST_F(GameSoundsTest, TheCrowdMurmursThroughTheMatchAndTheTuneOnlyBetween)
{
    Press();
    Release();
    Player& user = *Player::User();
    const auto murmur = [&](const platform::Vector3& puckAt) {
        audio->Clear();
        for (int i = 0; i < 240; ++i) {
            Puck::Instance()->Transform().SetPosition(puckAt);
            Puck::Instance()->Rigidbody()->SetVelocity({0.0f, 0.0f, 0.0f});
            user.Rigidbody()->SetVelocity({0.0f, 0.0f, 0.0f});
            engine.Frame();
        }
        const auto beds = Named(MatchSounds::kCrowdBed[0]), others = Named(MatchSounds::kCrowdBed[1]);
        EXPECT_GE(beds.size() + others.size(), 2u) << "a take before the last one ends";
        EXPECT_EQ(Named(ScreenSounds::kMenuTune).size(), 0u);
        EXPECT_EQ(Named(RinkSounds::kSkate).size(), 0u) << "standing still";
        return (beds.empty() ? others : beds).back().volume;
    };
    const float far = murmur({0.0f, 0.1f, -8.0f});
    const float near = murmur({0.0f, 0.1f, 7.5f});
    EXPECT_GT(near, far * 1.5f);
    EXPECT_LE(near, 1.0f);

    audio->Clear();
    for (int i = 0; i < 60; ++i) {
        user.Rigidbody()->SetVelocity({0.0f, 0.0f, 4.0f});
        engine.Frame();
    }
    EXPECT_GE(Named(RinkSounds::kSkate).size(), 2u) << "a stroke at every push";

    while (engine.Clock().UnscaledTime() < 66.0)
        engine.Frame();
    audio->Clear();
    Frames(6 * 60);
    EXPECT_GE(Named(ScreenSounds::kMenuTune).size(), 1u) << "the result panel's tune";
    EXPECT_TRUE(Named(MatchSounds::kCrowdBed[0]).empty() && Named(MatchSounds::kCrowdBed[1]).empty());
}

TEST(AmbientSounds, TheCrowdPressesAsThePuckNearsTheGoal)
{
    const struct {
        float distance, pressure;
    } cases[] = {{0.0f, 1.0f}, {2.0f, 1.0f}, {9.0f, 0.5f}, {16.0f, 0.0f}, {30.0f, 0.0f}};
    for (const auto& c : cases)
        EXPECT_NEAR(AmbientSounds::Pressure(c.distance), c.pressure, 1e-5f) << c.distance;
}

// Keeps the clips it is given, to listen to them.
class ClipShelf : public platform::AudioService {
public:
    using AudioService::AudioService;
    std::map<std::string, std::vector<float>> clips;

protected:
    void Keep(const std::string& name, const MakeClip& make) override { clips[name] = make().Samples(); }
    void Start(const std::string&, float) override {}
};

TEST(GameSoundClips, EverySoundIsHeardWithinRangeAndStartsAndEndsInSilence)
{
    platform::Log log;
    ClipShelf shelf(log);
    GameSounds::AddSounds(shelf);
    const char* names[] = {RinkSounds::kStickHit,      RinkSounds::kBoard,         RinkSounds::kPost,
                           RinkSounds::kSkate,         MatchSounds::kGoalHorn,     MatchSounds::kWhistleStart,
                           MatchSounds::kWhistleEnd,   MatchSounds::kCheer,        MatchSounds::kCrowdBed[0],
                           MatchSounds::kCrowdBed[1],  MatchSounds::kOoh,          MatchSounds::kGroan,
                           ScreenSounds::kCoin,        ScreenSounds::kClick,       ScreenSounds::kMenuTune};
    EXPECT_EQ(shelf.clips.size(), std::size(names));
    for (const char* name : names) {
        ASSERT_TRUE(shelf.clips.count(name)) << name;
        const std::vector<float>& s = shelf.clips[name];
        float peak = 0.0f;
        for (const float v : s)
            peak = std::max(peak, std::abs(v));
        EXPECT_GT(peak, 0.3f) << name;
        EXPECT_LE(peak, 1.0f) << name;
        EXPECT_LT(std::abs(s.front()), 0.05f) << name;
        EXPECT_LT(std::abs(s.back()), 0.01f) << name;
        EXPECT_LT(s.size(), 44100u * 6) << name;
    }
}

} // namespace
