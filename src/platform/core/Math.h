#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace platform {

// y is up, the rink lies in the x-z plane, forward is +z and right is +x. A
// positive angle about y turns forward toward right.
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Quaternion = glm::quat;
using Color = glm::vec4;

inline constexpr Vector3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 kUp{0.0f, 1.0f, 0.0f};

// The zero vector when the length is 0.00001 or less.
Vector3 Normalized(const Vector3& v);
Vector2 Normalized(const Vector2& v);

// Vectors count as equal when their squared distance is below 9.9999994e-11.
bool Approximately(const Vector3& a, const Vector3& b);
bool Approximately(const Vector2& a, const Vector2& b);

Quaternion Identity();
Quaternion AngleAxis(float degrees, const Vector3& axis);
// Euler angles in degrees, applied about z, then x, then y.
Quaternion Euler(float x, float y, float z);
Quaternion Euler(const Vector3& degrees);
// Angles in degrees in [0, 360) that Euler() turns back into q.
Vector3 EulerAngles(const Quaternion& q);
// The rotation that turns +z onto forward with y as near to up as it can;
// the identity for a zero forward.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = kUp);
// Maps (x, y, z) to (x cos t + z sin t, y, z cos t - x sin t) for t in degrees.
Vector3 RotateAboutY(const Vector3& v, float degrees);
// The unsigned angle between two directions in degrees; 0 when either is zero.
float Angle(const Vector3& from, const Vector3& to);

} // namespace platform
