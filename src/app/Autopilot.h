#pragma once
#include <cstdint>
#include <vector>
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/input/Input.h"
#include "platform/services/SeededRandom.h"
#include "platform/ui/Button.h"

namespace platform {
class Engine;
}
class Gates;
class Joystick;
class Player;

// A built-in player for headless runs that plays only through the joystick,
// as a person would: press, drag back against the wanted direction, hold a
// moment, release. It dashes at a loose or carried puck and, once it has the
// puck, looks up a moment and shoots at the goal, off a board when the bot is
// in the way, with a little imprecision from a random stream of its own, so
// that it does not shift the game's draws. Like a person, it lets go of a
// share of its shots while the finger is still sweeping onto the aim.
// Between gestures it taps the buttons that lead on once they accept input:
// a result panel's next button, the menu's tournament button (once a scene)
// and the buy button of the tournament buy panel, closing that panel when
// the coins fall short.
class Autopilot {
public:
    // enterTournaments false leaves the menu's tournament button alone, so the
    // run stays in the arcade levels (balance runs).
    Autopilot(platform::Engine& engine, std::uint32_t seed, bool enterTournaments = true);

    // Queues this frame's pointer events; called at the start of every frame.
    void QueueDue();

private:
    enum class Phase { Resting, Dragging, Holding, Sweeping };

    void Begin();
    // Looks for the buttons and the first joystick shown again if the scene
    // changed since the last look (its version moves with every object shown
    // or hidden): the autopilot checks at almost every frame.
    void Look();
    void Release(double now);
    // Taps a button that leads on, if one accepts input; true if it did.
    bool PressButton();
    void Tap(const platform::Button& button);
    platform::Vector3 ShotTarget(const Player& user, const Player* bot, const Gates& gates);
    void Queue(platform::PointerEvent::Type type, const platform::Vector2& at);
    // The finger turned about the press point by the given angle.
    platform::Vector2 Turned(const platform::Vector2& finger, float radians) const;

    platform::Engine& engine_;
    platform::SeededRandom random_;
    bool enterTournaments_;
    Phase phase_ = Phase::Resting;
    double until_ = 0.5;  // unscaled time of the next step
    platform::Vector2 press_{0.0f};
    platform::Vector2 finger_{0.0f};
    int dragFrames_ = 0;
    float sweepPerFrame_ = 0.0f;  // radians the finger turns a frame; 0 for a still release
    int sweepFrames_ = 0;
    bool carrying_ = false;  // the user's player had the puck at the last look
    std::uint64_t seenScene_ = 0, seenVersion_ = 0;
    std::vector<platform::Button*> buttons_;
    const Joystick* joystick_ = nullptr;
    // The tournament button tapped in this scene; empty again in the next.
    platform::Ref<platform::Button> tournamentTapped_;
};
