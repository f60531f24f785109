#include "MatchRecording.h"

#include <stdexcept>
#include <string>

namespace {

// The same shape made afresh, as a plain program would make it from the sizes.
std::unique_ptr<btCollisionShape> Copy(const btCollisionShape& shape)
{
    switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
        return std::make_unique<btBoxShape>(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin());
    case SPHERE_SHAPE_PROXYTYPE:
        return std::make_unique<btSphereShape>(static_cast<const btSphereShape&>(shape).getRadius());
    case CAPSULE_SHAPE_PROXYTYPE: {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        const float radius = capsule.getRadius(), between = 2.0f * capsule.getHalfHeight();
        if (capsule.getUpAxis() == 0)
            return std::make_unique<btCapsuleShapeX>(radius, between);
        if (capsule.getUpAxis() == 2)
            return std::make_unique<btCapsuleShapeZ>(radius, between);
        return std::make_unique<btCapsuleShape>(radius, between);
    }
    case CYLINDER_SHAPE_PROXYTYPE: {
        const auto& cylinder = static_cast<const btCylinderShape&>(shape);
        const btVector3 half = cylinder.getHalfExtentsWithMargin();
        if (cylinder.getUpAxis() == 0)
            return std::make_unique<btCylinderShapeX>(half);
        if (cylinder.getUpAxis() == 2)
            return std::make_unique<btCylinderShapeZ>(half);
        return std::make_unique<btCylinderShape>(half);
    }
    case STATIC_PLANE_PROXYTYPE: {
        const auto& plane = static_cast<const btStaticPlaneShape&>(shape);
        return std::make_unique<btStaticPlaneShape>(plane.getPlaneNormal(), plane.getPlaneConstant());
    }
    case EMPTY_SHAPE_PROXYTYPE:
        return std::make_unique<btEmptyShape>();
    default:
        throw std::runtime_error(std::string("the match recording cannot copy a Bullet shape of kind ") +
                                 shape.getName());
    }
}

} // namespace

void MatchRecording::Enter(const btCollisionObject& o)
{
    Entry e;
    e.shape = static_cast<int>(shapes_.size());
    if (o.getCollisionShape()->isCompound()) {
        const auto& compound = static_cast<const btCompoundShape&>(*o.getCollisionShape());
        auto copy = std::make_unique<btCompoundShape>();
        for (int i = 0; i < compound.getNumChildShapes(); ++i) {
            shapes_.push_back(Copy(*compound.getChildShape(i)));
            copy->addChildShape(compound.getChildTransform(i), shapes_.back().get());
        }
        e.shape = static_cast<int>(shapes_.size());
        shapes_.push_back(std::move(copy));
    } else {
        shapes_.push_back(Copy(*o.getCollisionShape()));
    }
    e.friction = o.getFriction();
    e.restitution = o.getRestitution();
    e.pose = o.getWorldTransform();
    const btRigidBody* body = btRigidBody::upcast(&o);
    if (!o.hasContactResponse())
        e.kind = Kind::Trigger;
    else if (body && o.isKinematicObject())
        e.kind = Kind::Kinematic;
    else if (body && body->getInvMass() > 0.0f)
        e.kind = Kind::Dynamic;
    if (body && e.kind == Kind::Dynamic) {
        e.mass = 1.0f / body->getInvMass();
        const btVector3 inverse = body->getInvInertiaDiagLocal();
        for (int a = 0; a < 3; ++a)
            e.inertia[a] = inverse[a] > 0.0f ? 1.0f / inverse[a] : 0.0f;
        e.linearFactor = body->getLinearFactor();
        e.angularFactor = body->getAngularFactor();
        e.gravity = body->getGravity();
        e.velocity = body->getLinearVelocity();
        e.angularVelocity = body->getAngularVelocity();
    }
    const int object = static_cast<int>(entries_.size());
    entries_.push_back(e);
    Change change;
    change.what = Change::What::Enter;
    change.object = object;
    changes_.push_back(change);
    live_[&o] = {object, o.getCollisionShape(), o.getCollisionFlags(), e.pose, e.velocity, e.angularVelocity,
                 stepCount_};
}

void MatchRecording::BeforeStep(const btDiscreteDynamicsWorld& world, float seconds)
{
    ++stepCount_;
    const btCollisionObjectArray& objects = world.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        const btCollisionObject& o = *objects[i];
        auto it = live_.find(&o);
        // A Bullet object made again in the same storage is another object.
        if (it != live_.end() &&
            (it->second.shape != o.getCollisionShape() || it->second.flags != o.getCollisionFlags())) {
            changes_.push_back({Change::What::Leave, it->second.object, {}, {}, {}});
            live_.erase(it);
            it = live_.end();
        }
        if (it == live_.end()) {
            Enter(o);
            continue;
        }
        Live& live = it->second;
        live.seen = stepCount_;
        if (!(o.getWorldTransform() == live.pose))
            changes_.push_back({Change::What::Pose, live.object, o.getWorldTransform(), {}, {}});
        const btRigidBody* body = btRigidBody::upcast(&o);
        if (!body || body->getInvMass() == 0.0f)
            continue;
        if (body->getLinearVelocity() != live.velocity || body->getAngularVelocity() != live.angularVelocity)
            changes_.push_back({Change::What::Velocity, live.object, {}, body->getLinearVelocity(),
                                body->getAngularVelocity()});
        if (!body->getTotalForce().isZero() || !body->getTotalTorque().isZero())
            changes_.push_back({Change::What::Force, live.object, {}, body->getTotalForce(), body->getTotalTorque()});
    }
    for (auto it = live_.begin(); it != live_.end();) {
        if (it->second.seen == stepCount_) {
            ++it;
            continue;
        }
        changes_.push_back({Change::What::Leave, it->second.object, {}, {}, {}});
        it = live_.erase(it);
    }
    steps_.push_back({seconds, changes_.size()});
    simulated_ += seconds;
}

void MatchRecording::AfterStep(const btDiscreteDynamicsWorld& world)
{
    const btCollisionObjectArray& objects = world.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        const btCollisionObject& o = *objects[i];
        Live& live = live_[&o];
        live.pose = o.getWorldTransform();
        if (const btRigidBody* body = btRigidBody::upcast(&o)) {
            live.velocity = body->getLinearVelocity();
            live.angularVelocity = body->getAngularVelocity();
        }
    }
}

std::size_t MatchRecording::Count(Change::What what) const
{
    std::size_t n = 0;
    for (const Change& c : changes_)
        n += c.what == what;
    return n;
}
