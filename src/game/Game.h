#pragma once
#include <cstdint>
#include <memory>
#include "game/Match.h"
#include "game/MatchType.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/store/StoreBatch.h"

class Player;
class Puck;

// The scene's controller of one level: installs the match of the scene's
// type, starts it at the first touch, forwards the frame to it and settles
// the result (totals, saved progress and reward or the tournament record,
// analytics, the result panel).
class Game : public platform::Component {
public:
    static Game* Instance() { return instance_.Get(); }
    // The match being played or last played; none until one is installed.
    Match* ActiveMatch() const { return activeMatch_.get(); }
    // The 1-based level number: the stored "level" plus 1, read on creation.
    std::int32_t Level() const { return level_; }
    std::int32_t CoinsPerLevel() const { return coinsPerLevel_; }
    void SetCoinsPerLevel(std::int32_t coins) { coinsPerLevel_ = coins; }
    // Holds the store's writes until the frame ends, so that the coins a
    // frame pays (a multiplier goal and a pickup, say) are saved together.
    void HoldPayouts();
    std::int32_t UserTotalScore() const { return userTotalScore_; }
    std::int32_t BotTotalScore() const { return botTotalScore_; }

    // The arcade reward for a finished match with these scores.
    static std::int32_t Reward(const Match& finished);
    // The points code of a decided tournament match: 3 or 0 for a regular
    // match, 2 or 1 for a shoot-out.
    static std::int32_t TournamentResultCode(const Match& finished);
    // The match class a scene's type plays.
    static std::unique_ptr<Match> CreateMatch(::MatchType type);

    static inline platform::Event<> OnGameStart;
    static inline platform::Event<Match&> OnMatchChange;
    static inline platform::Event<> OnMatchStart;
    static inline platform::Event<> OnMatchFinish;

    static void Describe(platform::TypeBuilder<Game>& t);

protected:
    void OnCreate() override;
    void OnReady() override;
    void OnFrame() override;
    void OnDestroyed() override;
    void InitializeMatch(std::unique_ptr<Match> match);

private:
    void Joystick_OnDown();
    void StartMatch();
    void ActiveMatch_OnFinish();
    void StartShootOut();
    void PayReward(const Match& finished);
    // The report's record of who takes and loses the puck, and of every
    // goal the puck enters, counted or not.
    void WatchPuck(bool watch);
    void User_OnPuckOwn();
    void User_OnPuckLose();
    void Bot_OnPuckOwn();
    void Bot_OnPuckLose();
    void Puck_OnGates();
    void Engine_OnFrameEnd();

    static inline platform::Ref<Game> instance_;
    ::MatchType _specialMatch = ::MatchType::Classic;
    std::unique_ptr<Match> activeMatch_;
    std::int32_t level_ = 1;
    std::int32_t coinsPerLevel_ = 0;
    std::int32_t userTotalScore_ = 0;
    std::int32_t botTotalScore_ = 0;
    platform::Ref<Player> user_, bot_;
    platform::Ref<Puck> puck_;
    std::unique_ptr<platform::StoreBatch> payouts_;  // this frame's, once one is paid
};
