#pragma once
#include <cstdint>
#include <vector>
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace platform {
class Engine;
class Scene;
struct Contact;
}
class Puck;

// Watches a match for what the rink must never do, frame by frame: a free
// puck beyond the boards' inner faces (or under the ice), a body faster than
// its cap (the puck past a full shot, a skater past a dash, the keeper past
// its glide), a position or velocity that is not a finite number, and a
// board, post, net or cube that, pushing the puck in a step, sends it off
// faster along the normal than it came in. It only reads the bodies, so a
// watched match plays as any other. Each count is of episodes: a puck that stays outside for a
// second counts once.
class RinkWatch {
public:
    struct Counts {
        int outside = 0;
        int tooFast = 0;
        int notFinite = 0;
        int gainedBounce = 0;
        int Total() const { return outside + tooFast + notFinite + gainedBounce; }
    };

    explicit RinkWatch(platform::Engine& engine);
    ~RinkWatch();
    RinkWatch(const RinkWatch&) = delete;
    RinkWatch& operator=(const RinkWatch&) = delete;

    const Counts& Seen() const { return seen_; }

private:
    void Engine_OnFrameEnd();
    void Engine_OnBeforePhysicsStep();
    void Puck_OnHit(const platform::Contact& contact);
    // The boards' inner faces of the scene, if it has boards.
    void MeasureRink(platform::Scene& scene);

    platform::Engine& engine_;
    Counts seen_;
    platform::Ref<Puck> puck_;
    platform::Vector3 stepVelocity_{0.0f};  // the free puck's, as the current step began
    bool stepVelocityKnown_ = false;
    bool hasRink_ = false;
    float halfWidth_ = 0.0f, halfLength_ = 0.0f;
    std::uint64_t measuredSerial_ = 0;  // the scene the faces were measured in
    // What was already wrong at the last frame, so an episode counts once.
    bool wasOutside_ = false, wasNotFinite_ = false;
    std::vector<const void*> wasTooFast_;
};
