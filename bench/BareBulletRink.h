#pragma once
#include <memory>

// The classic level's rink written straight on Bullet, as a newcomer would
// write it without the engine layer: a ground box under the ice, the boards,
// the goal's posts and net, the goal's trigger and the chase guard, the puck
// and the two players, all bodies held upright and on the ice by Bullet's
// axis factors. The crowded variant adds four kinematic defenders gliding
// across the rink and six coin triggers. A minute is 6,000 steps of 0.01 s
// with the players sent toward the puck and the puck shot every two seconds.
class BareBulletRink {
public:
    explicit BareBulletRink(bool crowded);
    ~BareBulletRink();
    BareBulletRink(const BareBulletRink&) = delete;
    BareBulletRink& operator=(const BareBulletRink&) = delete;

    // Steps a simulated minute; returns the number of steps.
    int Minute();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
