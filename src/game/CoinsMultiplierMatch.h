#pragma once
#include "game/Match.h"
#include "platform/tween/TweenScheduler.h"

// The bonus level: the user shoots alone from where the scene put it at
// gates that pay coins; each shot comes back 1.5 s later unless re-caught.
// The clock runs on scaled time; no slow motion and no shot camera.
class CoinsMultiplierMatch : public Match {
public:
    explicit CoinsMultiplierMatch(float seconds = 30.0f) : _timer(seconds) {}

    ::MatchType MatchType() const override { return ::MatchType::CoinsMultiplier; }
    void Initialize() override;
    void Update() override;

private:
    void User_OnPuckLose();
    void User_OnPuckOwn();
    void ReturnPuck();

    float _timer;
    platform::TweenHandle _returnPuckTween;
};
