#include <gtest/gtest.h>

#include "app/SdlPointer.h"

using platform::PointerEvent;
using platform::Vector2;

namespace {

SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT)
{
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, so the position has to go into the member that belongs to the event's
    // type: motion for moves, button for presses and releases.
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 1)
{
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    // Finger positions are fractions of the window from 0 to 1 with y growing downwards, unlike
    // the mouse's window units.
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// A high-DPI window: 540 x 960 window units over a 1080 x 1920 drawable.
const Vector2 kWindow{540, 960}, kDrawable{1080, 1920};

void ExpectEvent(const std::optional<PointerEvent>& e, PointerEvent::Type type, Vector2 at)
{
    // Stops this helper before an empty optional is dereferenced; the calling test still goes on
    // with its next line.
    ASSERT_TRUE(e);
    EXPECT_EQ(e->type, type);
    EXPECT_FLOAT_EQ(e->position.x, at.x);
    EXPECT_FLOAT_EQ(e->position.y, at.y);
}

TEST(SdlPointer, TheMouseIsThePointerInDrawablePixelsWithYUp)
{
    SdlPointer p;
    // The drawable has twice the window's size, so x is 10 * 2 = 20 and y is 1920 - 20 * 2 = 1880.
    ExpectEvent(p.Translate(Mouse(SDL_MOUSEMOTION, 10, 20), kWindow, kDrawable), PointerEvent::Type::Move, {20, 1880});
    ExpectEvent(p.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 270, 0), kWindow, kDrawable), PointerEvent::Type::Down, {540, 1920});
    EXPECT_TRUE(p.Down());
    ExpectEvent(p.Translate(Mouse(SDL_MOUSEBUTTONUP, 0, 960), kWindow, kDrawable), PointerEvent::Type::Up, {0, 0});
    EXPECT_FALSE(p.Down());
    // Only the left button presses.
    EXPECT_FALSE(p.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, 0, SDL_BUTTON_RIGHT), kWindow, kDrawable));
    EXPECT_FALSE(p.Down());
}

// Every finger presses and releases, each press where its finger lands; only
// the first finger moves the pointer.
TEST(SdlPointer, FingersPressAndReleaseButTheFirstOneLeads)
{
    SdlPointer p;
    const auto first = p.Translate(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), kWindow, kDrawable);
    ExpectEvent(first, PointerEvent::Type::Down, {540, 1440});
    EXPECT_TRUE(first->movesPointer);
    const auto second = p.Translate(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f), kWindow, kDrawable);
    ExpectEvent(second, PointerEvent::Type::Down, {972, 192});
    EXPECT_FALSE(second->movesPointer) << "the pointer stays with the first finger";
    EXPECT_EQ(p.Position(), Vector2(540, 1440));
    EXPECT_FALSE(p.Translate(Finger(SDL_FINGERMOTION, 8, 0.1f, 0.1f), kWindow, kDrawable));
    ExpectEvent(p.Translate(Finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f), kWindow, kDrawable), PointerEvent::Type::Move,
                {270, 960});
    const auto secondUp = p.Translate(Finger(SDL_FINGERUP, 8, 0.9f, 0.9f), kWindow, kDrawable);
    ExpectEvent(secondUp, PointerEvent::Type::Up, {972, 192});
    EXPECT_FALSE(secondUp->movesPointer) << "a finger lifts where it is, the pointer stays";
    EXPECT_EQ(p.Position(), Vector2(270, 960));
    EXPECT_TRUE(p.Down()) << "the first finger still presses";
    ExpectEvent(p.Translate(Finger(SDL_FINGERUP, 7, 0.0f, 1.0f), kWindow, kDrawable), PointerEvent::Type::Up, {0, 0});
    EXPECT_FALSE(p.Down());
    EXPECT_FALSE(p.Translate(Finger(SDL_FINGERUP, 9, 0.5f, 0.5f), kWindow, kDrawable)) << "no press to release";
    // A later finger leads once the first has gone.
    ExpectEvent(p.Translate(Finger(SDL_FINGERDOWN, 9, 1.0f, 0.0f), kWindow, kDrawable), PointerEvent::Type::Down,
                {1080, 1920});
}

TEST(SdlPointer, EventsMadeUpFromTheOtherDeviceAreDropped)
{
    SdlPointer p;
    // SDL can make mouse events from touches and touches from the mouse, and marks them with these
    // two ids. If they were let through, one press would count twice.
    EXPECT_FALSE(p.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID), kWindow, kDrawable));
    EXPECT_FALSE(p.Translate(Mouse(SDL_MOUSEMOTION, 5, 5, SDL_TOUCH_MOUSEID), kWindow, kDrawable));
    EXPECT_FALSE(p.Translate(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID), kWindow, kDrawable));
    EXPECT_FALSE(p.Down());
    // While a finger leads, mouse moves do not drag the pointer away.
    p.Translate(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), kWindow, kDrawable);
    EXPECT_FALSE(p.Translate(Mouse(SDL_MOUSEMOTION, 1, 1), kWindow, kDrawable));
    // Reset ends the press without any release event, so the finger no longer leads and the same
    // mouse move is accepted afterwards.
    p.Reset();
    EXPECT_FALSE(p.Down());
    EXPECT_TRUE(p.Translate(Mouse(SDL_MOUSEMOTION, 1, 1), kWindow, kDrawable));
}

} // namespace
