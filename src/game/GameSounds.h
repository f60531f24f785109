#pragma once
#include <cstdint>
#include <string>
#include "platform/core/Ref.h"

namespace platform {
class AudioService;
class Button;
class Engine;
struct Contact;
}

class Match;
class Puck;

// The game's sounds: made in code when a run starts, then played on the
// happenings that make them, in every scene of the run: a stick hit on every
// shot (louder the harder the shot), the puck against the boards or a post
// (louder the harder the impact), the horn over a cheering crowd for every goal that counts, the
// whistle when a match starts and when it ends, a chime whenever the coin
// balance grows, and a click for every button. Nothing plays while the
// player has turned sound off.
class GameSounds {
public:
    static constexpr const char* kStickHit = "stick_hit";
    static constexpr const char* kBoard = "board";
    static constexpr const char* kPost = "post";
    static constexpr const char* kGoalHorn = "goal_horn";
    static constexpr const char* kCheer = "cheer";
    static constexpr const char* kWhistleStart = "whistle_start";
    static constexpr const char* kWhistleEnd = "whistle_end";
    static constexpr const char* kCoin = "coin";
    static constexpr const char* kClick = "click";

    explicit GameSounds(platform::Engine& engine);
    ~GameSounds();
    GameSounds(const GameSounds&) = delete;
    GameSounds& operator=(const GameSounds&) = delete;

    // Puts every sound above into the audio service.
    static void AddSounds(platform::AudioService& audio);

    // The shot's volume for the puck's speed just after it, and an impact's
    // for the speed into the surface (0: too soft to hear).
    static float ShotVolume(float speed);
    static float ImpactVolume(float speedIntoSurface);

    void Game_OnMatchChange(Match& match);
    void Game_OnMatchStart();
    void Game_OnMatchFinish();
    void ActiveMatch_OnScoreUpdate();
    void Puck_OnPushed();
    void Puck_OnHit(const platform::Contact& contact);
    void KeySave_OnChangeCoins(std::int32_t balance);
    void Button_OnAnyClick(platform::Button& button);

private:
    void Play(const char* name, float volume);
    void StopFollowing();

    platform::Engine& engine_;
    platform::Ref<Puck> puck_;
    Match* match_ = nullptr;  // the game's active match when last installed
    std::int32_t balance_ = 0;
};
