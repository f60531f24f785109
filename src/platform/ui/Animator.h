#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/AnimatorState.h"

namespace platform {

// Plays the clips of named states on its own object (see AnimatorState).
// Each activation starts the default state (the first state when none is
// named) from its beginning; a panel's opening state lives there. The clip
// advances every frame on the scaled frame clock, or on the unscaled one when
// set, so menus can move while the game is slowed. An event fires in the
// frame whose advance reaches its time; one that changes the state or hides
// the object ends the old clip's frame there. A clip may wait to begin while
// another object shows (_waitWhileShown).
class Animator : public Component {
public:
    // Starts a state from its beginning and shows its first pose. An unknown
    // name is logged as an error and changes nothing.
    void Play(const std::string& state);
    bool HasState(const std::string& state) const;
    // The name of the playing state; empty before any.
    const std::string& CurrentState() const;
    // Time in the state over its length: past 1 once a clip that does not
    // loop has ended; for a loop the whole part counts the rounds done.
    float NormalizedTime() const;

    // Moves the playing clip on by seconds (the frame does this itself).
    void Advance(float seconds);


    static void Describe(TypeBuilder<Animator>& t);

protected:
    void OnCreate() override;
    void OnEnabled() override;
    void OnFrame() override;

private:
    const AnimatorState* Find(const std::string& state) const;
    void ApplyPose(const AnimatorState& state, float time);
    // Fires the events in (from, to], or [from, to] when atStart; false when
    // one of them changed the state or hid the object.
    bool FireEvents(const AnimatorState& state, double from, double to, bool atStart, std::uint64_t play);

    std::vector<AnimatorState> _states;
    std::string _defaultState;
    bool _unscaledTime = false;
    // While this object shows, a clip that has not begun waits at its first
    // pose (a result card holds back until the goal's word has gone).
    Ref<SceneObject> _waitWhileShown;

    const AnimatorState* current_ = nullptr;
    double time_ = 0.0;     // in the current round of the clip
    int rounds_ = 0;        // rounds of a looping clip done
    bool started_ = false;  // the clip has advanced since it began
    std::uint64_t plays_ = 0;
};

} // namespace platform
