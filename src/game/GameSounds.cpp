#include "game/GameSounds.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include "game/Game.h"
#include "game/KeySave.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/SoundClip.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Contact.h"
#include "platform/physics/CylinderCollider.h"
#include "platform/ui/Button.h"
#include "rink/Puck.h"
#include "rink/Unit.h"
#include "ui/SoundToggle.h"

namespace {

using platform::SoundClip;
using Wave = SoundClip::Wave;

constexpr int kSampleRate = 44100;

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
constexpr float kCoinVolume = 0.5f;
constexpr float kClickVolume = 0.9f;

SoundClip StickHit()
{
    SoundClip clip(kSampleRate, 0.12f);
    clip.Add(SoundClip::Noise{.length = 0.05f, .amplitude = 0.9f, .attack = 0.0005f, .decay = 0.012f, .smoothing = 0.3f, .seed = 7});
    clip.Add(SoundClip::Tone{.wave = Wave::Triangle, .from = 220.0f, .to = 90.0f, .length = 0.08f, .amplitude = 0.6f,
                             .attack = 0.001f, .decay = 0.02f});
    return clip.Normalize(0.9f);
}

SoundClip Board()
{
    SoundClip clip(kSampleRate, 0.25f);
    clip.Add(SoundClip::Noise{.length = 0.2f, .amplitude = 0.8f, .attack = 0.001f, .decay = 0.04f, .smoothing = 0.85f, .seed = 11});
    clip.Add(SoundClip::Tone{.from = 110.0f, .to = 70.0f, .length = 0.2f, .amplitude = 0.7f, .attack = 0.002f, .decay = 0.05f});
    return clip.Normalize(0.9f);
}

// Inharmonic partials ring like a metal tube.
SoundClip Post()
{
    SoundClip clip(kSampleRate, 0.7f);
    const float partials[][3] = {{1480.0f, 0.5f, 0.25f}, {2383.0f, 0.3f, 0.15f}, {3922.0f, 0.2f, 0.08f}};
    for (const auto& p : partials)
        clip.Add(SoundClip::Tone{.from = p[0], .to = p[0], .length = 0.7f, .amplitude = p[1], .attack = 0.001f, .decay = p[2]});
    clip.Add(SoundClip::Noise{.length = 0.01f, .amplitude = 0.3f, .decay = 0.003f, .seed = 13});
    return clip.Normalize(0.8f);
}

// Held, then let go over a good part of a second, as a horn's air runs out.
SoundClip GoalHorn()
{
    SoundClip clip(kSampleRate, 1.6f);
    const float notes[][2] = {{175.0f, 0.25f}, {233.0f, 0.35f}, {294.0f, 0.3f}};
    for (const auto& n : notes)
        clip.Add(SoundClip::Tone{.wave = Wave::Saw, .from = n[0], .to = n[0], .length = 1.6f, .amplitude = n[1],
                                 .attack = 0.04f, .decay = 2.0f, .vibrato = 5.0f, .vibratoDepth = 0.004f,
                                 .release = 0.6f});
    return clip.Normalize(0.8f);
}

// A crowd on its feet: a dull roar swelling and dying away, with voices
// singing "ah" at loosely matched pitches above it.
SoundClip Cheer()
{
    constexpr float length = 2.6f;
    SoundClip clip(kSampleRate, length);
    clip.Add(SoundClip::Noise{.length = length, .amplitude = 0.9f, .attack = 0.25f, .decay = 1.4f, .smoothing = 0.8f,
                              .seed = 23, .release = 1.0f});
    clip.Add(SoundClip::Noise{.length = length, .amplitude = 0.25f, .attack = 0.3f, .decay = 1.0f, .smoothing = 0.4f,
                              .seed = 29, .release = 1.0f});
    const float voices[][2] = {{392.0f, 6.1f}, {466.0f, 5.3f}, {523.0f, 6.7f}, {587.0f, 4.9f}, {698.0f, 5.8f}};
    for (const auto& v : voices)
        clip.Add(SoundClip::Tone{.wave = Wave::Triangle, .from = v[0], .to = v[0] * 1.06f, .start = 0.05f,
                                 .length = length - 0.05f, .amplitude = 0.06f, .attack = 0.3f, .decay = 1.2f,
                                 .vibrato = v[1], .vibratoDepth = 0.02f, .release = 1.0f});
    return clip.Normalize(0.7f);
}

// A pea whistle: a high tone trilled by the pea, with some breath.
void AddBlast(SoundClip& clip, float start, float length)
{
    const float release = std::min(0.06f, length * 0.4f);
    clip.Add(SoundClip::Tone{.from = 2900.0f, .to = 2850.0f, .start = start, .length = length, .amplitude = 0.8f,
                             .attack = 0.01f, .vibrato = 28.0f, .vibratoDepth = 0.04f, .release = release});
    clip.Add(SoundClip::Noise{.start = start, .length = length, .amplitude = 0.06f, .attack = 0.01f, .smoothing = 0.5f,
                              .seed = 17, .release = release});
}

SoundClip WhistleStart()
{
    SoundClip clip(kSampleRate, 0.45f);
    AddBlast(clip, 0.0f, 0.45f);
    return clip.Normalize(0.7f);
}

// Two short blasts and a long one.
SoundClip WhistleEnd()
{
    SoundClip clip(kSampleRate, 1.3f);
    AddBlast(clip, 0.0f, 0.18f);
    AddBlast(clip, 0.28f, 0.18f);
    AddBlast(clip, 0.56f, 0.74f);
    return clip.Normalize(0.7f);
}

SoundClip Coin()
{
    SoundClip clip(kSampleRate, 0.5f);
    clip.Add(SoundClip::Tone{.from = 988.0f, .to = 988.0f, .length = 0.08f, .amplitude = 0.5f, .attack = 0.002f, .decay = 0.1f});
    clip.Add(SoundClip::Tone{.from = 1319.0f, .to = 1319.0f, .start = 0.07f, .length = 0.43f, .amplitude = 0.5f,
                             .attack = 0.002f, .decay = 0.15f});
    clip.Add(SoundClip::Tone{.from = 2638.0f, .to = 2638.0f, .start = 0.07f, .length = 0.3f, .amplitude = 0.12f,
                             .attack = 0.002f, .decay = 0.08f});
    return clip.Normalize(0.7f);
}

// A short wooden tock with a bright tick on top, loud enough to be heard
// over the rink.
SoundClip Click()
{
    SoundClip clip(kSampleRate, 0.07f);
    clip.Add(SoundClip::Tone{.wave = Wave::Triangle, .from = 900.0f, .to = 600.0f, .length = 0.07f, .amplitude = 0.7f,
                             .attack = 0.001f, .decay = 0.02f, .release = 0.02f});
    clip.Add(SoundClip::Tone{.from = 2400.0f, .to = 1800.0f, .length = 0.03f, .amplitude = 0.4f, .attack = 0.0005f,
                             .decay = 0.006f, .release = 0.01f});
    clip.Add(SoundClip::Noise{.length = 0.01f, .amplitude = 0.3f, .seed = 19, .release = 0.005f});
    return clip.Normalize(0.9f);
}

} // namespace

void GameSounds::AddSounds(platform::AudioService& audio)
{
    audio.AddSound(kStickHit, StickHit);
    audio.AddSound(kBoard, Board);
    audio.AddSound(kPost, Post);
    audio.AddSound(kGoalHorn, GoalHorn);
    audio.AddSound(kCheer, Cheer);
    audio.AddSound(kWhistleStart, WhistleStart);
    audio.AddSound(kWhistleEnd, WhistleEnd);
    audio.AddSound(kCoin, Coin);
    audio.AddSound(kClick, Click);
}

float GameSounds::ShotVolume(float speed) { return std::clamp(speed / kFullShotSpeed, kSoftestShot, 1.0f); }

float GameSounds::ImpactVolume(float speedIntoSurface)
{
    if (!(speedIntoSurface >= kSoftestImpact))
        return 0.0f;
    return std::min(speedIntoSurface / kLoudestImpact, 1.0f);
}

GameSounds::GameSounds(platform::Engine& engine) : engine_(engine), balance_(KeySave::Coins())
{
    AddSounds(engine.Audio());
    Game::OnMatchChange.Add(this, &GameSounds::Game_OnMatchChange);
    Game::OnMatchStart.Add(this, &GameSounds::Game_OnMatchStart);
    Game::OnMatchFinish.Add(this, &GameSounds::Game_OnMatchFinish);
    KeySave::OnChangeCoins.Add(this, &GameSounds::KeySave_OnChangeCoins);
    platform::Button::OnAnyClick.Add(this, &GameSounds::Button_OnAnyClick);
}

GameSounds::~GameSounds()
{
    Game::OnMatchChange.Remove(this, &GameSounds::Game_OnMatchChange);
    Game::OnMatchStart.Remove(this, &GameSounds::Game_OnMatchStart);
    Game::OnMatchFinish.Remove(this, &GameSounds::Game_OnMatchFinish);
    KeySave::OnChangeCoins.Remove(this, &GameSounds::KeySave_OnChangeCoins);
    platform::Button::OnAnyClick.Remove(this, &GameSounds::Button_OnAnyClick);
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
    balance_ = KeySave::Coins();
}

void GameSounds::Game_OnMatchStart() { Play(kWhistleStart, kWhistleVolume); }

void GameSounds::Game_OnMatchFinish() { Play(kWhistleEnd, kWhistleVolume); }

void GameSounds::ActiveMatch_OnScoreUpdate()
{
    Play(kCheer, kCheerVolume);
    Play(kGoalHorn, kHornVolume);
}

void GameSounds::Puck_OnPushed()
{
    const Puck* puck = puck_.Get();
    const platform::Rigidbody* body = puck ? puck->Rigidbody() : nullptr;
    Play(kStickHit, ShotVolume(body ? glm::length(body->Velocity()) : 0.0f));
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
    const bool post = dynamic_cast<const platform::CylinderCollider*>(contact.other) && !contact.OtherBody();
    Play(post ? kPost : kBoard, volume);
}

void GameSounds::KeySave_OnChangeCoins(std::int32_t balance)
{
    if (balance > balance_)
        Play(kCoin, kCoinVolume);
    balance_ = balance;
}

void GameSounds::Button_OnAnyClick(platform::Button&) { Play(kClick, kClickVolume); }
