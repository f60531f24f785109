#include "app/GameSounds.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include "game/Game.h"
#include "game/KeySave.h"
#include "game/MatchSounds.h"
#include "platform/audio/AudioService.h"
#include "platform/engine/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Contact.h"
#include "platform/physics/CylinderCollider.h"
#include "platform/ui/Button.h"
#include "rink/Puck.h"
#include "rink/RinkSounds.h"
#include "rink/Unit.h"
#include "ui/ScreenSounds.h"
#include "ui/SoundToggle.h"

namespace {

// A full shot leaves the stick at the puck's speed cap.
constexpr float kFullShotSpeed = 10.0f;
constexpr float kSoftestShot = 0.25f;
// Into a surface: slower than this is a touch, not a knock (the puck settling
// on the ice, sliding along a board); this fast is as loud as it gets.
constexpr float kSoftestImpact = 1.0f;
constexpr float kLoudestImpact = 8.0f;

constexpr float kWhistleVolume = 0.7f;
constexpr float kHornVolume = 0.6f;
constexpr float kCheerVolume = 0.7f;
constexpr float kGroanVolume = 0.9f;
constexpr float kCoinVolume = 0.5f;
constexpr float kClickVolume = 0.9f;

} // namespace

void GameSounds::AddSounds(platform::AudioService& audio)
{
    RinkSounds::AddTo(audio);
    MatchSounds::AddTo(audio);
    ScreenSounds::AddTo(audio);
}

float GameSounds::ShotVolume(float speed) { return std::clamp(speed / kFullShotSpeed, kSoftestShot, 1.0f); }

float GameSounds::ImpactVolume(float speedIntoSurface)
{
    if (!(speedIntoSurface >= kSoftestImpact))
        return 0.0f;
    return std::min(speedIntoSurface / kLoudestImpact, 1.0f);
}

GameSounds::GameSounds(platform::Engine& engine)
    : engine_(engine), balance_(KeySave::Coins()), ambient_(engine, [this](const char* name, float volume) { Play(name, volume); })
{
    engine.OnFrameEnd.Add(this, &GameSounds::Engine_OnFrameEnd);
    AddSounds(engine.Audio());
    Game::OnMatchChange.Add(this, &GameSounds::Game_OnMatchChange);
    Game::OnMatchStart.Add(this, &GameSounds::Game_OnMatchStart);
    Game::OnMatchFinish.Add(this, &GameSounds::Game_OnMatchFinish);
    KeySave::OnChangeCoins.Add(this, &GameSounds::KeySave_OnChangeCoins);
    platform::Button::OnAnyClick.Add(this, &GameSounds::Button_OnAnyClick);
    SoundToggle::OnSoundChange.Add(this, &GameSounds::SoundToggle_OnSoundChange);
}

GameSounds::~GameSounds()
{
    engine_.OnFrameEnd.Remove(this, &GameSounds::Engine_OnFrameEnd);
    Game::OnMatchChange.Remove(this, &GameSounds::Game_OnMatchChange);
    Game::OnMatchStart.Remove(this, &GameSounds::Game_OnMatchStart);
    Game::OnMatchFinish.Remove(this, &GameSounds::Game_OnMatchFinish);
    KeySave::OnChangeCoins.Remove(this, &GameSounds::KeySave_OnChangeCoins);
    platform::Button::OnAnyClick.Remove(this, &GameSounds::Button_OnAnyClick);
    SoundToggle::OnSoundChange.Remove(this, &GameSounds::SoundToggle_OnSoundChange);
    StopFollowing();
}

void GameSounds::StopFollowing()
{
    if (Puck* puck = puck_.Get()) {
        puck->OnPushed.Remove(this, &GameSounds::Puck_OnPushed);
        puck->OnHit.Remove(this, &GameSounds::Puck_OnHit);
    }
    puck_ = nullptr;
    // The match ends with its game; only a live one still holds the handler.
    Game* game = Game::Instance();
    if (match_ && game && game->ActiveMatch() == match_)
        match_->OnScoreUpdate.Remove(this, &GameSounds::ActiveMatch_OnScoreUpdate);
    match_ = nullptr;
}

void GameSounds::Play(const char* name, float volume)
{
    if (SoundToggle::SoundOn())
        engine_.Audio().Play(name, volume);
}

// Each installed match (a new scene, or the shoot-out after a tournament
// draw) brings its own score and, with a new scene, its own puck.
void GameSounds::Game_OnMatchChange(Match& match)
{
    Puck* puck = Puck::Instance();
    if (puck != puck_.Get()) {
        StopFollowing();
        if (puck) {
            puck->OnPushed.Add(this, &GameSounds::Puck_OnPushed);
            puck->OnHit.Add(this, &GameSounds::Puck_OnHit);
            puck_ = puck;
        }
    }
    match.OnScoreUpdate.Add(this, &GameSounds::ActiveMatch_OnScoreUpdate);
    match_ = &match;
    userScore_ = match.UserScore();
    balance_ = KeySave::Coins();
}

void GameSounds::Game_OnMatchStart()
{
    Play(MatchSounds::kWhistleStart, kWhistleVolume);
    ambient_.SetInMatch(true);
}

void GameSounds::Game_OnMatchFinish()
{
    Play(MatchSounds::kWhistleEnd, kWhistleVolume);
    ambient_.SetInMatch(false);
}

// The home crowd roars for the player's goal and groans at the bot's.
void GameSounds::ActiveMatch_OnScoreUpdate()
{
    ambient_.EndChance();
    const bool byUser = match_ && match_->UserScore() > userScore_;
    userScore_ = match_ ? match_->UserScore() : 0;
    if (!byUser) {
        Play(MatchSounds::kGroan, kGroanVolume);
        return;
    }
    Play(MatchSounds::kCheer, kCheerVolume);
    Play(MatchSounds::kGoalHorn, kHornVolume);
}

void GameSounds::Engine_OnFrameEnd() { ambient_.Advance(); }

void GameSounds::SoundToggle_OnSoundChange(bool on)
{
    if (on)
        ambient_.Resume();
    else
        engine_.Audio().StopAll();
}

void GameSounds::Puck_OnPushed()
{
    const Puck* puck = puck_.Get();
    const platform::Rigidbody* body = puck ? puck->Rigidbody() : nullptr;
    Play(RinkSounds::kStickHit, ShotVolume(body ? glm::length(body->Velocity()) : 0.0f));
}

void GameSounds::Puck_OnHit(const platform::Contact& contact)
{
    // Meeting a player or a defender is a take or a block, not a knock.
    if (contact.OtherObject().GetComponent<Unit>())
        return;
    const float volume = ImpactVolume(std::abs(glm::dot(contact.relativeVelocity, contact.normal)));
    if (volume <= 0.0f)
        return;
    // The goal posts are the rink's only fixed round pieces.
    const bool post = platform::ComponentCast<const platform::CylinderCollider>(contact.other) && !contact.OtherBody();
    Play(post ? RinkSounds::kPost : RinkSounds::kBoard, volume);
    if (post)
        ambient_.Ooh();
}

void GameSounds::KeySave_OnChangeCoins(std::int32_t balance)
{
    if (balance > balance_)
        Play(ScreenSounds::kCoin, kCoinVolume);
    balance_ = balance;
}

void GameSounds::Button_OnAnyClick(platform::Button&) { Play(ScreenSounds::kClick, kClickVolume); }
