#include "app/SdlPointer.h"

using platform::PointerEvent;
using platform::Vector2;

// Uses the stored position, so Translate must update that before calling here.
platform::PointerEvent SdlPointer::Make(PointerEvent::Type type) { return {type, position_}; }

// The position is kept. A finger lifted after this finds a count of 0 and is dropped, so the count
// cannot go negative.
void SdlPointer::Reset()
{
    pressed_ = 0;
    firstFinger_.reset();
}

std::optional<PointerEvent> SdlPointer::Translate(const SDL_Event& e, Vector2 windowSize, Vector2 drawableSize)
{
    const Vector2 scale = drawableSize / windowSize;
    auto mouseAt = [&](int x, int y) { position_ = {x * scale.x, drawableSize.y - y * scale.y}; };
    auto fingerPixels = [&](float x, float y) { return Vector2{x * drawableSize.x, (1.0f - y) * drawableSize.y}; };
    auto fingerAt = [&](float x, float y) { position_ = fingerPixels(x, y); };

    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
            return std::nullopt;
        mouseAt(e.button.x, e.button.y);
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        pressed_ = down ? 1 : 0;
        return Make(down ? PointerEvent::Type::Down : PointerEvent::Type::Up);
    }
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || firstFinger_)
            return std::nullopt;
        mouseAt(e.motion.x, e.motion.y);
        return Make(PointerEvent::Type::Move);
    case SDL_FINGERDOWN:
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID)
            return std::nullopt;
        ++pressed_;
        if (firstFinger_)  // a second finger presses at its own place
            return PointerEvent{PointerEvent::Type::Down, fingerPixels(e.tfinger.x, e.tfinger.y), false};
        firstFinger_ = e.tfinger.fingerId;
        fingerAt(e.tfinger.x, e.tfinger.y);
        return Make(PointerEvent::Type::Down);
    case SDL_FINGERUP:
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || pressed_ == 0)
            return std::nullopt;
        --pressed_;
        if (firstFinger_ != e.tfinger.fingerId)  // another finger lifts where it is
            return PointerEvent{PointerEvent::Type::Up, fingerPixels(e.tfinger.x, e.tfinger.y), false};
        fingerAt(e.tfinger.x, e.tfinger.y);
        firstFinger_.reset();
        return Make(PointerEvent::Type::Up);
    case SDL_FINGERMOTION:
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || firstFinger_ != e.tfinger.fingerId)
            return std::nullopt;
        fingerAt(e.tfinger.x, e.tfinger.y);
        return Make(PointerEvent::Type::Move);
    default:
        return std::nullopt;
    }
}

platform::Vector2 SdlPointer::WindowSize(SDL_Window* window)
{
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

platform::Vector2 SdlPointer::DrawableSize(SDL_Window* window)
{
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}
