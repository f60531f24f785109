#pragma once
#include <memory>

class MatchRecording;

// A recorded match's physics stepped again in a Bullet world set up as its
// samples do, without the engine layer: the same objects entering and leaving
// as they did, with Bullet's own collision filtering (static objects meet
// moving ones only, triggers are objects without contact response that meet
// moving bodies only, read from the manifolds after each step), each step of
// the match's length with the game's pushes, moves and forces given again
// before it. The bodies' own motion between pushes is Bullet's.
class BareBulletReplay {
public:
    explicit BareBulletReplay(const MatchRecording& recording);
    ~BareBulletReplay();
    BareBulletReplay(const BareBulletReplay&) = delete;
    BareBulletReplay& operator=(const BareBulletReplay&) = delete;

    // Steps the whole match; returns the number of trigger touches seen, so
    // the work is not optimised away.
    long Play();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
