#pragma once
#include <glm/mat4x4.hpp>
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {

class Scene;

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length
};

// Where a view is drawn from and the way it faces.
struct Eye {
    Vector3 position{0.0f};
    Vector3 right{kRight};
    Vector3 up{kUp};
    Vector3 forward{kForward};
};

// A perspective view along its object's forward axis. The screen is the
// engine's (the window's drawable, or --size headless), in pixels with the
// origin bottom-left and y up, so conversions give the same answers with or
// without a window.
class Camera : public Component {
public:
    // The camera of the scene that draws: the first enabled one tagged
    // "MainCamera", else the first enabled one; null if none.
    static Camera* Main(const Scene& scene);

    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }  // vertical
    // Screens narrower than this width-to-height ratio see as much across as
    // a screen of this ratio would (the vertical view opens up instead), so a
    // tall phone still shows what sits left and right; 0: never.
    void SetNarrowestAspect(float aspect) { _narrowestAspect = aspect; }
    // Screens wider than this ratio (a tablet on its side, a phone in
    // landscape) see the ice from lower and nearer: the view swings by up to
    // _wideTilt degrees toward the horizon about the point it looks at on the
    // ice and comes _wideCloser of the way closer to it, fully from twice this
    // ratio on, so the rink fills the height and reads larger across instead
    // of standing as a thin column; 0: never.
    void SetWidestAspect(float aspect) { _widestAspect = aspect; }
    void SetWideFraming(float tiltDegrees, float closer)
    {
        _wideTilt = tiltDegrees;
        _wideCloser = closer;
    }
    // The vertical field of view on the current screen, in degrees.
    float DrawnFieldOfView() const;
    // The object's pose as this screen frames it (see SetWidestAspect); the
    // conversions and the drawing both see the world from here.
    Eye ViewEye() const;
    float NearClip() const { return _nearClip; }
    Color ClearColor() const { return _clearColor; }

    // A passing nudge of the drawn view only (a goal's shake), in world
    // units; conversions ignore it, so aim and taps stay steady.
    Vector3 ShakeOffset() const { return shakeOffset_; }
    void SetShakeOffset(const Vector3& offset) { shakeOffset_ = offset; }

    Vector2 ScreenSize() const;
    glm::mat4 ViewMatrix() const;
    // The view as drawn: moved by the shake.
    glm::mat4 DrawnViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;

    // x and y in screen pixels; z is the distance in front of the camera
    // along its forward axis (negative behind it).
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // The ray from the near plane through a screen pixel, away from the camera.
    Ray ScreenPointToRay(const Vector2& screen) const;

    static void Describe(TypeBuilder<Camera>& t)
    {
        t.Field("_fieldOfView", &Camera::_fieldOfView);
        t.Field("_narrowestAspect", &Camera::_narrowestAspect);
        t.Field("_widestAspect", &Camera::_widestAspect);
        t.Field("_wideTilt", &Camera::_wideTilt);
        t.Field("_wideCloser", &Camera::_wideCloser);
        t.Field("_nearClip", &Camera::_nearClip);
        t.Field("_farClip", &Camera::_farClip);
        t.Field("_clearColor", &Camera::_clearColor);
    }

private:
    glm::mat4 ViewFrom(const Eye& eye) const;

    Vector3 shakeOffset_{0.0f};
    float _fieldOfView = 60.0f;
    float _narrowestAspect = 0.0f;
    float _widestAspect = 0.0f;
    float _wideTilt = 0.0f;
    float _wideCloser = 0.0f;
    float _nearClip = 0.3f;
    float _farClip = 500.0f;
    Color _clearColor{0.16f, 0.2f, 0.28f, 1.0f};
};

} // namespace platform
