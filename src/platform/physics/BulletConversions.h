#pragma once
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btVector3.h>
#include "platform/core/Math.h"

namespace platform {

// Our vectors and rotations to Bullet's and back (Bullet's quaternion puts w last).
inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// A body's linear or angular factors: a frozen axis does not move.
inline btVector3 AxisFactors(bool x, bool y, bool z) { return {x ? 0.0f : 1.0f, y ? 0.0f : 1.0f, z ? 0.0f : 1.0f}; }

} // namespace platform
