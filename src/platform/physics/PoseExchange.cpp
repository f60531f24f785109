#include "platform/physics/PoseExchange.h"

#include <btBulletDynamicsCommon.h>
#include "platform/core/SceneObject.h"
#include "platform/physics/BulletConversions.h"
#include "platform/physics/PhysicsRecords.h"

namespace platform {
namespace {

// The object's world pose in one walk up its parents (cheaper than asking
// the transform for its position and its rotation apart).
void WorldPose(const SceneObject& o, Vector3& position, Quaternion& rotation)
{
    const platform::Transform& t = o.Transform();
    position = t.LocalPosition();
    rotation = t.LocalRotation();
    for (const platform::Transform* p = t.Parent(); p; p = p->Parent()) {
        position = p->LocalPosition() + p->LocalRotation() * (p->LocalScale() * position);
        rotation = p->LocalRotation() * rotation;
    }
    rotation = glm::normalize(rotation);
}

// Whether a transform up the object's chain changed since the last exchange.
bool MovedSinceExchange(const PhysicsRecord& r, const SceneObject& o)
{
    for (const platform::Transform* t = &o.Transform(); t; t = t->Parent())
        if (t->ChangedAt() > r.exchangedAt)
            return true;
    return false;
}

} // namespace

bool PoseExchange::Send(bool carried)
{
    bool bodyMoved = false;
    for (PhysicsRecord& r : records_) {
        if (!r.used || (carried && r.dynamic))
            continue;
        SceneObject* o = r.owner.Get();
        if (!o || !MovedSinceExchange(r, *o))
            continue;
        Vector3 position;
        Quaternion rotation;
        WorldPose(*o, position, rotation);
        r.exchangedAt = platform::Transform::Changes();
        if (position == r.lastPosition && rotation == r.lastRotation)
            continue;
        r.lastPosition = position;
        r.lastRotation = rotation;
        const btTransform pose = ShapePose(r, position, rotation);
        r.object->setWorldTransform(pose);
        // A dynamic body teleports; a kinematic one keeps its old pose
        // as the start of this step's motion, which gives its velocity.
        if (r.dynamic)
            r.object->setInterpolationWorldTransform(pose);
        if (r.kind == PhysicsRecord::Kind::Body)
            bodyMoved = true;
        else
            world_.updateSingleAabb(r.object.get());
    }
    return bodyMoved;
}

void PoseExchange::Receive()
{
    for (PhysicsRecord& r : records_) {
        if (!r.used || !r.dynamic)
            continue;
        SceneObject* o = r.owner.Get();
        if (!o)
            continue;
        const btTransform& pose = r.object->getWorldTransform();
        platform::Transform& t = o->Transform();
        t.SetPosition(FromBt(pose.getOrigin()));
        t.SetRotation(FromBt(pose.getRotation()));
        Exchanged(r, *o);
    }
}

void PoseExchange::Exchanged(PhysicsRecord& r, const SceneObject& o)
{
    WorldPose(o, r.lastPosition, r.lastRotation);
    r.exchangedAt = platform::Transform::Changes();
}

btTransform PoseExchange::ShapePose(const PhysicsRecord& r, const Vector3& position, const Quaternion& rotation)
{
    return btTransform(ToBt(rotation), ToBt(position + rotation * r.offset));
}

} // namespace platform
