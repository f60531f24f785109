#pragma once
#include "platform/core/Math.h"

// Watches the user's shots of a headless match: the angle between the pull
// the game got at the release and the puck's flight right after the push.
class ShotAimWatch {
public:
    ShotAimWatch();
    ~ShotAimWatch();
    ShotAimWatch(const ShotAimWatch&) = delete;
    ShotAimWatch& operator=(const ShotAimWatch&) = delete;

    // Called after every frame: measures a shot released in it.
    void AfterFrame();

    int Shots() const { return shots_; }
    double MeanDegrees() const { return shots_ ? sumDegrees_ / shots_ : 0.0; }
    double LargestDegrees() const { return largestDegrees_; }

private:
    void Joystick_OnDirectionUp(platform::Vector2 pull);

    bool pending_ = false;
    platform::Vector3 aim_{0.0f};
    int shots_ = 0;
    double sumDegrees_ = 0.0;
    double largestDegrees_ = 0.0;
};
