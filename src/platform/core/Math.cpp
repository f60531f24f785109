#include "platform/core/Math.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {
namespace {

constexpr float kNormalizeEpsilon = 0.00001f;
// About 0.00001 squared, which spares the comparisons a square root.
constexpr float kEqualSquaredDistance = 9.9999994e-11f;

float WrapDegrees(float degrees)
{
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f)
        wrapped += 360.0f;
    // A tiny negative angle such as -0.000001 rounds to exactly 360 when 360 is added, which would
    // break the [0, 360) range.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

} // namespace

Vector3 Normalized(const Vector3& v)
{
    const float length = glm::length(v);
    return length > kNormalizeEpsilon ? v / length : Vector3(0.0f);
}

Vector2 Normalized(const Vector2& v)
{
    const float length = glm::length(v);
    return length > kNormalizeEpsilon ? v / length : Vector2(0.0f);
}

bool Approximately(const Vector3& a, const Vector3& b)
{
    const Vector3 d = a - b;
    return glm::dot(d, d) < kEqualSquaredDistance;
}

bool Approximately(const Vector2& a, const Vector2& b)
{
    const Vector2 d = a - b;
    return glm::dot(d, d) < kEqualSquaredDistance;
}

Quaternion Identity() { return Quaternion(1.0f, 0.0f, 0.0f, 0.0f); }

Quaternion AngleAxis(float degrees, const Vector3& axis)
{
    const Vector3 unit = Normalized(axis);
    if (unit == Vector3(0.0f))
        return Identity();
    return glm::angleAxis(glm::radians(degrees), unit);
}

Quaternion Euler(float x, float y, float z)
{
    // The axes are of unit length already: AngleAxis's normalizing would give them back as they are.
    return glm::angleAxis(glm::radians(y), kUp) * glm::angleAxis(glm::radians(x), kRight) *
           glm::angleAxis(glm::radians(z), kForward);
}

Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

Vector3 EulerAngles(const Quaternion& q)
{
    // Columns of R = Ry(b) Rx(a) Rz(c): forward = (cos a sin b, -sin a, cos a cos b),
    // right.y = sin c cos a, up.y = cos c cos a.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // glm indexes by column, so m[2][1] is forward.y. Rounding can push it just past 1, where asin
    // gives NaN.
    const float sinA = glm::clamp(-m[2][1], -1.0f, 1.0f);
    const float a = std::asin(sinA);
    float b = 0.0f;
    float c = 0.0f;
    // Within about 0.26 degrees of vertical, cos a is too small to tell b from c. There c stays 0
    // and b comes from the right column, (cos b, 0, -sin b): Euler(90, 50, 20) reads back as (90,
    // 30, 0).
    if (std::abs(sinA) < 0.99999f) {
        b = std::atan2(m[2][0], m[2][2]);
        c = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: put the whole turn into y.
        b = std::atan2(-m[0][2], m[0][0]);
    }
    return {WrapDegrees(glm::degrees(a)), WrapDegrees(glm::degrees(b)), WrapDegrees(glm::degrees(c))};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up)
{
    const Vector3 f = Normalized(forward);
    if (f == Vector3(0.0f))
        return Identity();
    // The order of the operands matters: up x forward is right, while the reverse would roll the
    // result by 180 degrees.
    Vector3 right = Normalized(glm::cross(up, f));
    if (right == Vector3(0.0f))
        right = kRight;  // forward along up: any right will do
    const Vector3 trueUp = glm::cross(f, right);
    glm::mat3 basis(right, trueUp, f);
    return glm::normalize(glm::quat_cast(basis));
}

Vector3 RotateAboutY(const Vector3& v, float degrees)
{
    const float t = glm::radians(degrees);
    const float c = std::cos(t);
    const float s = std::sin(t);
    return {v.x * c + v.z * s, v.y, v.z * c - v.x * s};
}

float Angle(const Vector3& from, const Vector3& to)
{
    const Vector3 a = Normalized(from);
    const Vector3 b = Normalized(to);
    if (a == Vector3(0.0f) || b == Vector3(0.0f))
        return 0.0f;
    // The dot product of two unit vectors can round to slightly above 1, for which acos gives NaN.
    return glm::degrees(std::acos(glm::clamp(glm::dot(a, b), -1.0f, 1.0f)));
}

} // namespace platform
