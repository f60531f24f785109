#pragma once
#include <vector>
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/input/SafeAreaInsets.h"

namespace platform {

class Component;
class Scene;

// One pointer event in screen pixels (origin bottom-left, y up).
struct PointerEvent {
    enum class Type { Down, Move, Up };
    Type type;
    Vector2 position;
    // False for any finger but the first: it presses and lifts where it is,
    // but the pointer stays with the first finger.
    bool movesPointer = true;
};

// The one pointer of the game: the first touch or the mouse. Events are queued
// by the window or the headless script and routed to the UI in the frame's
// input step.
class Input {
public:
    void Queue(const PointerEvent& event) { queued_.push_back(event); }

    Vector2 PointerPosition() const { return position_; }

    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }
    void SetScreenSize(int width, int height);
    const SafeAreaInsets& SafeArea() const { return safeArea_; }
    // Negative insets count as none.
    void SetSafeArea(const SafeAreaInsets& insets);

    // Routes every queued event, in order, to the UI of the scene (the engine
    // hands in the UI's routing, which stands above input).
    using Route = void (*)(Scene& scene, const PointerEvent& event);
    void Dispatch(Scene& scene, Route route);
    // Each event as it is routed (a session recording keeps them).
    Event<const PointerEvent&> OnRouted;

    // The UI element that took the latest down and gets the moves and the up
    // that follow it (empty when none did, or once it is destroyed), and where
    // that down was. Kept up to date by the pointer routing.
    Component* PressTarget() const { return pressTarget_.Get(); }
    Vector2 PressPosition() const { return pressPosition_; }
    // Taken over: another finger's down moved the press to another element,
    // ending the first finger's, so the first finger's lift has nothing left to end.
    bool PressTakenOver() const { return pressTakenOver_; }
    void SetPress(Component* target, const Vector2& position, bool takenOver);
    void ClearPressTarget()
    {
        pressTarget_.Reset();
        pressTakenOver_ = false;
    }

private:
    std::vector<PointerEvent> queued_;
    std::vector<PointerEvent> dispatching_;  // the events of the running dispatch
    Vector2 position_{0.0f};
    int screenWidth_ = 540;
    int screenHeight_ = 960;
    SafeAreaInsets safeArea_;
    Ref<Component> pressTarget_;
    Vector2 pressPosition_{0.0f};
    bool pressTakenOver_ = false;
};

} // namespace platform
