#pragma once
#include <cstdint>
#include <string>
#include "app/AmbientSounds.h"
#include "platform/core/Ref.h"

namespace platform {
class AudioService;
class Button;
class Engine;
struct Contact;
}

class Match;
class Puck;

// The game's sounds, made by the puck, the match and the screens when a run
// starts, then played on the happenings that make them, in every scene of
// the run: a stick hit on every shot (louder the harder the shot), the puck
// against the boards or a post (louder the harder the impact), the horn over
// a cheering crowd for every goal of the player's and the crowd's groan for
// the bot's, an "ooh" with a post's ring, the whistle when a match starts
// and when it ends, a chime whenever the coin balance grows, and a click for
// every button; under it all the crowd, the skates and the menus' tune
// (AmbientSounds). Nothing plays while the player has turned sound off, and
// turning it off cuts what sounds; back on, the crowd or the tune resumes.
class GameSounds {
public:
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
    void Engine_OnFrameEnd();
    void SoundToggle_OnSoundChange(bool on);

private:
    void Play(const char* name, float volume);
    void StopFollowing();

    platform::Engine& engine_;
    platform::Ref<Puck> puck_;
    Match* match_ = nullptr;  // the game's active match when last installed
    std::int32_t balance_ = 0;
    std::int32_t userScore_ = 0;  // of the match when last installed, to tell whose goal it is
    AmbientSounds ambient_;
};
