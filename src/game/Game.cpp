#include "game/Game.h"

#include <string>
#include "control/Joystick.h"
#include "game/Analytics.h"
#include "game/BullitMatch.h"
#include "game/ClassicMatch.h"
#include "game/CoinsMultiplierMatch.h"
#include "game/KeySave.h"
#include "game/TutorialMatch.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneField.h"
#include "platform/services/Journal.h"
#include "platform/services/Log.h"
#include "platform/store/StoreBatch.h"
#include "rink/Player.h"
#include "rink/Puck.h"
#include "tournament/Tournament.h"
#include "ui/UIController.h"

namespace {

constexpr float kAfterFinishDelay = 0.2f;

const char* ClassName(const Match& match)
{
    switch (match.MatchType()) {
    case MatchType::Bullit: return "BullitMatch";
    case MatchType::CoinsMultiplier: return "CoinsMultiplierMatch";
    case MatchType::Tutorial: return "TutorialMatch";
    default: return "ClassicMatch";
    }
}

// The screens the level starts, ends and goes on through.
UIController& Screens(const Game& game)
{
    return platform::SceneField::Need(game, UIController::Instance(), "a UIController in the scene");
}

Analytics::LevelType CurrentLevelType()
{
    return Tournament::Active ? Analytics::LevelType::tournament : Analytics::LevelType::arcade;
}

} // namespace

void Game::Describe(platform::TypeBuilder<Game>& t) { t.Field("_specialMatch", &Game::_specialMatch); }

std::unique_ptr<Match> Game::CreateMatch(::MatchType type)
{
    switch (type) {
    case MatchType::Bullit: return std::make_unique<BullitMatch>();
    case MatchType::CoinsMultiplier: return std::make_unique<CoinsMultiplierMatch>(30.0f);
    case MatchType::Tutorial: return std::make_unique<TutorialMatch>();
    default: return std::make_unique<ClassicMatch>(60.0f);
    }
}

std::int32_t Game::Reward(const Match& finished)
{
    // A 3:1 result pays 50, 2:2 pays 25 and 1:3 pays 10. The loss test comes before the bonus
    // level's exemption.
    if (finished.UserScore() < finished.BotScore())
        return 10;
    // The bonus level pays only through its gates during play.
    if (finished.MatchType() == ::MatchType::CoinsMultiplier)
        return 0;
    return finished.UserScore() > finished.BotScore() ? 50 : 25;
}

// Draws must be handled before this is called: equal scores count as not lost, so a 2:2 regular
// match would get 3.
std::int32_t Game::TournamentResultCode(const Match& finished)
{
    const bool lost = finished.UserScore() < finished.BotScore();
    if (finished.MatchType() == ::MatchType::Classic)
        return lost ? 0 : 3;
    return lost ? 1 : 2;
}

void Game::OnCreate()
{
    instance_ = this;
    level_ = KeySave::GetInt(KeySave::level) + 1;
    Engine().Clock().SetTargetFrameRate(60);
    Joystick::OnDown.Add(this, &Game::Joystick_OnDown);
    Engine().OnFrameEnd.Add(this, &Game::Engine_OnFrameEnd);
}

void Game::OnReady()
{
    // Watching begins before the match is set up, so puck events raised during its Initialize are
    // recorded too.
    WatchPuck(true);
    InitializeMatch(CreateMatch(_specialMatch));
}

void Game::OnFrame()
{
    if (activeMatch_)
        activeMatch_->Update();
}

void Game::OnDestroyed()
{
    Joystick::OnDown.Remove(this, &Game::Joystick_OnDown);
    Engine().OnFrameEnd.Remove(this, &Game::Engine_OnFrameEnd);
    WatchPuck(false);
    payouts_.reset();
}

void Game::HoldPayouts()
{
    if (!payouts_)
        payouts_ = std::make_unique<platform::StoreBatch>(Engine().Store(), platform::StoreBatch::Synced::No);
}

void Game::Engine_OnFrameEnd()
{
    payouts_.reset();
}

void Game::WatchPuck(bool watch)
{
    // The objects are looked up only when watching starts. Stopping uses the same references, so
    // handlers come off the objects they were added to, and one that is gone is skipped.
    if (watch) {
        user_ = Player::User();
        bot_ = Player::Bot();
        puck_ = Puck::Instance();
    }
    const auto follow = [watch](platform::Event<>& event, Game* game, void (Game::*handler)()) {
        if (watch)
            event.Add(game, handler);
        else
            event.Remove(game, handler);
    };
    if (Player* user = user_.Get()) {
        follow(user->OnPuckOwn, this, &Game::User_OnPuckOwn);
        follow(user->OnPuckLose, this, &Game::User_OnPuckLose);
    }
    if (Player* bot = bot_.Get()) {
        follow(bot->OnPuckOwn, this, &Game::Bot_OnPuckOwn);
        follow(bot->OnPuckLose, this, &Game::Bot_OnPuckLose);
    }
    if (Puck* puck = puck_.Get())
        follow(puck->OnGates, this, &Game::Puck_OnGates);
}

void Game::User_OnPuckOwn() { Engine().Journal().Record("puck_owned", {{"side", "user"}}); }
void Game::User_OnPuckLose() { Engine().Journal().Record("puck_lost", {{"side", "user"}}); }
void Game::Bot_OnPuckOwn() { Engine().Journal().Record("puck_owned", {{"side", "bot"}}); }
void Game::Bot_OnPuckLose() { Engine().Journal().Record("puck_lost", {{"side", "bot"}}); }

void Game::Puck_OnGates()
{
    // OnGates comes only for a puck with a last owner; a defender's goal is "other".
    const OwnerUnit* last = puck_->LastOwner();
    const char* side = last == user_.Get() ? "user" : last == bot_.Get() ? "bot" : "other";
    Engine().Journal().Record("puck_in_gates", {{"side", side}});
}

// Replacing activeMatch_ destroys the previous match. The new one is stored and initialized before
// OnMatchChange, so listeners get a match that is ready to use.
void Game::InitializeMatch(std::unique_ptr<Match> match)
{
    activeMatch_ = std::move(match);
    activeMatch_->Initialize();
    activeMatch_->OnMatchFinish.Add(this, &Game::ActiveMatch_OnFinish);
    Engine().Journal().Record("match_installed", {{"match", ClassName(*activeMatch_)}});
    OnMatchChange.Raise(*activeMatch_);
}

void Game::Joystick_OnDown()
{
    // A Game switched off in its scene never installed a match: no press starts one.
    if (!activeMatch_)
        return;
    // Only the first press of the scene starts the level.
    Joystick::OnDown.Remove(this, &Game::Joystick_OnDown);
    StartMatch();
    Screens(*this).StartMatch();
    OnGameStart.Raise();
    Analytics::LevelStart(level_, CurrentLevelType());
}

void Game::StartMatch()
{
    activeMatch_->Start();
    Engine().Journal().Record("match_started");
    OnMatchStart.Raise();
}

void Game::ActiveMatch_OnFinish()
{
    const Match& finished = *activeMatch_;
    const std::int32_t user = finished.UserScore();
    const std::int32_t bot = finished.BotScore();
    Engine().Journal().Record("match_finished", {{"match", ClassName(finished)}, {"user", user}, {"bot", bot}});
    OnMatchFinish.Raise();
    Screens(*this).FinishMatch(finished);
    userTotalScore_ += user;
    botTotalScore_ += bot;
    Engine().Log().Info(std::to_string(userTotalScore_) + " // " + std::to_string(botTotalScore_));

    // Taken now: the tournament's end clears its flag.
    const bool tournament = Tournament::Active;
    if (user == bot && tournament) {
        // A drawn tournament match is not recorded: a shoot-out decides it.
        Engine().Tweens().DelayedCall(Object(), kAfterFinishDelay, [this] { StartShootOut(); });
        return;
    }
    const bool lost = user < bot;
    if (tournament) {
        Tournaments::MatchInfo& record = *Tournament::MatchInfo();
        record.SetTeam1Score(TournamentResultCode(finished));
        Engine().Journal().Record("tournament_result", {{"team1_score", record.Team1Score()}});
        record.SetState(Tournaments::MatchState::Played);
        Tournament::FinishMatch();
    } else {
        // The next level follows whatever the result; it and the reward are saved as one.
        const platform::StoreBatch settlement(Engine().Store());
        KeySave::AddInt(KeySave::level, 1);
        PayReward(finished);
    }
    Analytics::LevelFinish(level_, tournament ? Analytics::LevelType::tournament : Analytics::LevelType::arcade,
                           lost ? Analytics::LevelResult::lose : Analytics::LevelResult::win);
    Engine().Tweens().DelayedCall(Object(), kAfterFinishDelay, [this, lost] {
        if (lost)
            Screens(*this).ShowLosePanel();
        else
            Screens(*this).ShowWinPanel();
    });
}

void Game::PayReward(const Match& finished)
{
    const std::int32_t reward = Reward(finished);
    coinsPerLevel_ += reward;
    // Leaving here avoids a journal entry and a coin change event for a balance that stays the
    // same.
    if (reward == 0)
        return;
    // The balance is worked out once, so the journal and the store get the same number: 100 plus
    // 50 gives 150 in both.
    const std::int32_t balance = KeySave::CoinsPlus(reward);
    Engine().Journal().Record("coins", {{"amount", reward}, {"balance", balance}, {"source", "reward"}});
    KeySave::SetCoins(balance);
}

void Game::StartShootOut()
{
    InitializeMatch(std::make_unique<BullitMatch>());
    StartMatch();
    Screens(*this).StartSecondMatch();
}

HOCKEY_COMPONENT(Game, Game);
