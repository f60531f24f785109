#pragma once
#include <LinearMath/btTransform.h>
#include "platform/core/Math.h"

class btCollisionWorld;

namespace platform {

class PhysicsRecords;
class SceneObject;
struct PhysicsRecord;

// Poses between the scene and Bullet: before a step the poses the game
// changed go to Bullet (kinematic bodies and static colliders follow their
// transforms, moved dynamic bodies teleport), after it the dynamic bodies
// write their transforms. A record remembers the pose last exchanged and
// when, so an object that did not move costs a walk up its parents and no more.
class PoseExchange {
public:
    PoseExchange(PhysicsRecords& records, btCollisionWorld& world) : records_(records), world_(world) {}

    // Poses the game changed since the last exchange go to Bullet; after a
    // step, carried takes along what the moved bodies carry. Answers whether
    // a body moved, whose box the next ray must bring up to date.
    bool Send(bool carried);
    // The dynamic bodies' poses go to their transforms.
    void Receive();

    // Takes the object's pose as the one exchanged with Bullet.
    static void Exchanged(PhysicsRecord& r, const SceneObject& o);
    // Where the record's Bullet object stands for the given pose of its object.
    static btTransform ShapePose(const PhysicsRecord& r, const Vector3& position, const Quaternion& rotation);

private:
    PhysicsRecords& records_;
    btCollisionWorld& world_;
};

} // namespace platform
