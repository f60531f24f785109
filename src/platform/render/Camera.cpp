#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include "platform/core/EngineServices.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"

HOCKEY_COMPONENT(platform::Camera, Camera);

namespace platform {

Camera* Camera::Main(const Scene& scene)
{
    // Asked many times a frame (the arrow, the HUD, the pointer), answered
    // afresh only when the scene has changed.
    static std::uint64_t cachedScene = 0, cachedVersion = 0;
    // Holds while both numbers stay the same, and a null result is remembered as well.
    static Camera* cached = nullptr;
    if (scene.Serial() == cachedScene && scene.Version() == cachedVersion)
        return cached;
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    static std::vector<Camera*> cameras;
    scene.FindAll(cameras);
    for (Camera* camera : cameras) {
        if (!camera->Enabled())
            continue;
        // The first enabled tagged camera ends the search and wins even over an untagged one found
        // earlier.
        if (camera->Object().CompareTag("MainCamera")) {
            tagged = camera;
            break;
        }
        if (!first)
            first = camera;
    }
    cachedScene = scene.Serial();
    cachedVersion = scene.Version();
    cached = tagged ? tagged : first;
    return cached;
}

Vector2 Camera::ScreenSize() const
{
    const platform::Input& input = Services().Input();
    return {static_cast<float>(input.ScreenWidth()), static_cast<float>(input.ScreenHeight())};
}

glm::mat4 Camera::ViewMatrix() const { return ViewFrom(ViewEye()); }

glm::mat4 Camera::DrawnViewMatrix() const
{
    Eye eye = ViewEye();
    eye.position += shakeOffset_;
    return ViewFrom(eye);
}

Eye Camera::ViewEye() const
{
    const platform::Transform& t = Transform();
    Eye eye{t.Position(), t.Right(), t.Up(), t.Forward()};
    const Vector2 size = ScreenSize();
    const float aspect = size.x / size.y;
    // Only a view that looks down at the ice has a point to swing about.
    if (!(_widestAspect > 0.0f && aspect > _widestAspect) || eye.forward.y > -0.01f)
        return eye;
    const float share = std::min(1.0f, (aspect - _widestAspect) / _widestAspect);
    const float reach = -eye.position.y / eye.forward.y;
    const Vector3 pivot = eye.position + eye.forward * reach;
    const Quaternion swing = AngleAxis(-_wideTilt * share, eye.right);
    eye.forward = swing * eye.forward;
    eye.up = swing * eye.up;
    eye.position = pivot - eye.forward * (reach * (1.0f - _wideCloser * share));
    return eye;
}

glm::mat4 Camera::ViewFrom(const Eye& eye) const
{
    // The game's frame has +x to the right of +z with y up, the mirror image of
    // GL's: view x is the camera's right, y its up, and GL's -z its forward.
    const Vector3 r = eye.right, u = eye.up, f = eye.forward;
    glm::mat4 view(1.0f);
    for (int i = 0; i < 3; ++i) {
        view[i][0] = r[i];
        view[i][1] = u[i];
        view[i][2] = -f[i];
    }
    view[3][0] = -glm::dot(r, eye.position);
    view[3][1] = -glm::dot(u, eye.position);
    view[3][2] = glm::dot(f, eye.position);
    return view;
}

float Camera::DrawnFieldOfView() const
{
    const Vector2 size = ScreenSize();
    const float aspect = size.x / size.y;
    // The negated test also takes the plain angle when a 0 x 0 screen makes the aspect NaN.
    if (!(aspect < _narrowestAspect))
        return _fieldOfView;
    // Width seen goes with halfTan * aspect, which this holds constant: 60 degrees with a
    // narrowest aspect of 1 on a screen of 0.5 opens to about 98 degrees, since 0.577 * 1 / 0.5 =
    // 1.155.
    const float halfTan = std::tan(glm::radians(_fieldOfView) * 0.5f) * _narrowestAspect / aspect;
    return glm::degrees(2.0f * std::atan(halfTan));
}

glm::mat4 Camera::ProjectionMatrix() const
{
    const Vector2 size = ScreenSize();
    return glm::perspective(glm::radians(DrawnFieldOfView()), size.x / size.y, _nearClip, _farClip);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const
{
    const glm::vec4 clip = ProjectionMatrix() * ViewMatrix() * glm::vec4(world, 1.0f);
    const Vector2 size = ScreenSize();
    const Vector3 ndc = Vector3(clip) / clip.w;
    const Eye eye = ViewEye();
    const float depth = glm::dot(world - eye.position, eye.forward);
    return {(ndc.x + 1.0f) * 0.5f * size.x, (ndc.y + 1.0f) * 0.5f * size.y, depth};
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const
{
    const Vector2 size = ScreenSize();
    const glm::mat4 inverse = glm::inverse(ProjectionMatrix() * ViewMatrix());
    const Vector2 ndc = screen / size * 2.0f - 1.0f;
    const glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    const glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    // The inverse of a perspective matrix yields homogeneous points, so each needs its own
    // division by w. The ray starts on the near plane, and distances along it count from there,
    // not from the camera.
    const Vector3 a = Vector3(nearPoint) / nearPoint.w;
    const Vector3 b = Vector3(farPoint) / farPoint.w;
    return {a, Normalized(b - a)};
}

} // namespace platform
