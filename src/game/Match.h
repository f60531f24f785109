#pragma once
#include <cstdint>
#include "platform/core/Event.h"

// The rule object of one level: keeps the two sides' scores. Goals count
// only while the match is active.
class Match {
public:
    virtual ~Match() = default;

    std::int32_t UserScore() const { return userScore_; }
    std::int32_t BotScore() const { return botScore_; }

    // One point for a side, then OnScoreUpdate; nothing at all while inactive.
    void AddUserScore();
    void AddBotScore();

    platform::Event<> OnScoreUpdate;

protected:
    bool _active = false;

private:
    std::int32_t userScore_ = 0;
    std::int32_t botScore_ = 0;
};
