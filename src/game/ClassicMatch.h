#pragma once
#include "game/Match.h"

// The timed match of the arcade levels and the tournament: both players on
// the field, the clock on unscaled time so that aiming's slow motion does
// not stretch it.
class ClassicMatch : public Match {
public:
    explicit ClassicMatch(float seconds = 60.0f) : _timer(seconds) {}

    ::MatchType MatchType() const override { return ::MatchType::Classic; }
    void Initialize() override;
    void Update() override;

private:
    float _timer;
};
