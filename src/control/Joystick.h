#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerHandler.h"

// The full-screen touch element that turns one press, drag and release into
// class-wide events carrying the pull vector: from the finger back to the
// press point, length 0 to 1 (1 at a drag of 150 canvas units).
class Joystick : public platform::PointerHandler {
public:
    // On every press; pointers are not told apart, so a second finger restarts the pull.
    static inline platform::Event<> OnDown;
    // Each frame while pressed, with the current pull.
    static inline platform::Event<platform::Vector2> OnMove;
    // When the touch ends (release, or the joystick is disabled).
    static inline platform::Event<> OnUp;
    // Right after OnUp, with the pull at the end of the touch.
    static inline platform::Event<platform::Vector2> OnDirectionUp;

    // The pull vector of a screen position in pixels.
    platform::Vector2 Drawback(const platform::Vector2& position) const;

    void OnPointerDown(const platform::PointerEventData& data) override;
    void OnPointerUp(const platform::PointerEventData& data) override;

    static void Describe(platform::TypeBuilder<Joystick>&) {}

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDisabled() override { StopTouch(); }

private:
    void StopTouch();
    platform::Vector2 PointerPull() const;

    static constexpr float kFullPull = 150.0f;  // canvas units

    platform::Ref<platform::Canvas> _canvas;
    platform::Vector2 _startTouchPosition{0.0f};
    bool _moving = false;
};
