#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"

// The full-screen touch element that turns one press, drag and release into
// class-wide events.
class Joystick : public platform::Component {
public:
    // On every press.
    static inline platform::Event<> OnDown;
    // When the touch ends.
    static inline platform::Event<> OnUp;
};
