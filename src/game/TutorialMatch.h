#pragma once
#include "game/Match.h"

// The first level: the user alone on the field, over at the first goal that
// has an owner (or a defender's goal); no clock.
class TutorialMatch : public Match {
public:
    ::MatchType MatchType() const override { return ::MatchType::Tutorial; }
    void Initialize() override;

private:
    void Instance_OnGates() { FinishMatch(); }
};
