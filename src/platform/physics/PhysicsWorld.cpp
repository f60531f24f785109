#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BroadphaseGroup.h"
#include "platform/physics/BulletConversions.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactCollector.h"
#include "platform/physics/ContactReporter.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsRecords.h"
#include "platform/physics/PoseExchange.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SteadyBounceSolver.h"
#include "platform/physics/StepObserver.h"
#include "platform/physics/TriggerAwareDispatcher.h"

namespace platform {

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration configuration;
    TriggerAwareDispatcher dispatcher{&configuration, &collector, &ContactCollector::TriggerTouched};
    btDbvtBroadphase broadphase;
    SteadyBounceSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

    PhysicsRecords records;
    PoseExchange poses{records, world};
    // Objects whose body is stale: it is made again, once for all the
    // colliders that changed, before the world next steps or is pushed.
    std::vector<Ref<SceneObject>> staleBodies, settling;
    std::uint64_t nextSerial = 1;
    ContactTracker contacts;
    ContactCollector collector{records, contacts};
    ContactReporter reporter;
    bool reportsWaiting = false;  // the last step's reports are not yet dispatched

    // Bodies' boxes are brought up to date by every step; those of colliders
    // that are not bodies only when they move (Bullet's own way with static bodies).
    bool boxesStale = false;  // bodies moved since their boxes were last taken

    Impl()
    {
        world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
        world.setForceUpdateAllAabbs(false);
        solver.SetSpeedCaps([this](const btCollisionObject& object) {
            const Rigidbody* rb = records.RigidbodyOf(&object);
            return rb ? rb->MaxSpeed() : 0.0f;
        });
    }

    ~Impl()
    {
        for (PhysicsRecord& r : records)
            if (r.used)
                Forget(r);
    }

    PhysicsHandle Allocate()
    {
        const PhysicsHandle h = records.Allocate();
        // No more bodies go stale than there are records: with room for them
        // all, play allocates nothing there.
        staleBodies.reserve(records.Capacity());
        settling.reserve(records.Capacity());
        return h;
    }

    // Takes a record's Bullet object out of the world and frees the slot.
    void Release(PhysicsHandle h)
    {
        PhysicsRecord* r = records.Find(h);
        if (!r)
            return;
        if (r->kind == PhysicsRecord::Kind::Body) {
            TakeOut(*r);
        } else {
            world.removeCollisionObject(r->object.get());
        }
        records.Free(h);
    }

    // Takes a body out of the world, its velocities kept for its Rigidbody.
    void TakeOut(PhysicsRecord& r)
    {
        auto* body = static_cast<btRigidBody*>(r.object.get());
        if (Rigidbody* rb = r.body.Get()) {
            rb->velocity_ = FromBt(body->getLinearVelocity());
            rb->angularVelocity_ = FromBt(body->getAngularVelocity());
        }
        world.removeRigidBody(body);
    }

    // Drops a record at the world's end, telling its components.
    void Forget(PhysicsRecord& r)
    {
        if (Rigidbody* rb = r.body.Get(); rb && r.kind == PhysicsRecord::Kind::Body)
            rb->handle_ = {};
        for (Collider* c : r.colliders)
            if (c)
                c->handle_ = {};
        if (r.kind == PhysicsRecord::Kind::Body)
            world.removeRigidBody(static_cast<btRigidBody*>(r.object.get()));
        else
            world.removeCollisionObject(r.object.get());
        r.used = false;
    }

    // Makes the body in the record h names, a new one or one made again.
    void AddBody(SceneObject& o, Rigidbody& rb, const std::vector<Collider*>& solids, PhysicsHandle h)
    {
        PhysicsRecord& r = records.At(h);
        r.kind = PhysicsRecord::Kind::Body;
        r.owner = o;
        r.body = rb;
        r.colliders = solids;
        r.dynamic = !rb._isKinematic;
        const Vector3 scale = o.Transform().LossyScale();

        // The shape: nothing, the one collider's own, or a compound of them all.
        const bool single = solids.size() == 1 && solids[0]->_center == Vector3(0.0f);
        if (solids.empty()) {
            r.shapes.push_back(records.Shape({true, {}, Vector3(1.0f)}));
        } else if (single) {
            r.shapes.push_back(records.Shape({false, solids[0]->Shape(), scale}));
        } else {
            auto compound = std::make_unique<btCompoundShape>();
            for (std::size_t i = 0; i < solids.size(); ++i) {
                r.shapes.push_back(records.Shape({false, solids[i]->Shape(), scale}));
                compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(solids[i]->_center * scale)),
                                        r.shapes.back().bullet.get());
                solids[i]->child_ = static_cast<int>(i);
            }
            r.shapes.push_back({{}, true, std::move(compound)});
        }
        btCollisionShape* shape = r.shapes.back().bullet.get();

        // Bullet takes a kinematic body as one of no mass, moved by its transform.
        const float mass = r.dynamic ? std::max(rb._mass, 1e-6f) : 0.0f;
        btVector3 inertia(0.0f, 0.0f, 0.0f);
        if (r.dynamic) {
            if (solids.empty())
                inertia = btVector3(0.1f, 0.1f, 0.1f) * mass;  // a ball of radius 0.5
            else
                shape->calculateLocalInertia(mass, inertia);
        }
        PoseExchange::Exchanged(r, o);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = PoseExchange::ShapePose(r, r.lastPosition, r.lastRotation);
        info.m_linearDamping = 0.0f;
        info.m_angularDamping = 0.0f;
        if (!solids.empty()) {
            info.m_friction = solids[0]->_friction;
            info.m_restitution = solids[0]->_bounciness;
        }
        btRigidBody* body = records.Renewed<btRigidBody>(r.object, info);
        if (!r.dynamic)
            body->setCollisionFlags((body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                    btCollisionObject::CF_KINEMATIC_OBJECT);
        if (!rb._useGravity) {
            body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body->setGravity(btVector3(0.0f, 0.0f, 0.0f));
        }
        // Into the world under its group, and back to the motion it had when it left.
        body->setUserIndex(static_cast<int>(h.index));
        const int group = solids.empty() ? 0 : !r.dynamic ? kKinematic : rb.debris_ ? kDebris : kDynamic;
        const bool held = rb._freezePositionY && rb._freezeRotationX && rb._freezeRotationZ;
        world.addRigidBody(body, group, MaskOf(group) & ~(r.dynamic && held ? kGround : 0));
        body->forceActivationState(DISABLE_DEACTIVATION);
        if (r.dynamic) {
            body->setLinearFactor(AxisFactors(rb._freezePositionX, rb._freezePositionY, rb._freezePositionZ));
            body->setAngularFactor(AxisFactors(rb._freezeRotationX, rb._freezeRotationY, rb._freezeRotationZ));
            // Turning about y alone, its spin and its momentum stay along y:
            // the gyroscopic term is nothing, worked out at every step.
            if (rb._freezeRotationX && rb._freezeRotationZ)
                body->setFlags(body->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
            body->setLinearVelocity(ToBt(rb.velocity_) * body->getLinearFactor());
            body->setAngularVelocity(ToBt(rb.angularVelocity_) * body->getAngularFactor());
        }
        // The components find their record, the object its body.
        rb.handle_ = h;
        for (Collider* c : solids)
            c->handle_ = h;
        records.SetBodyOf(o, h);
        reporter.Reserve(o.Components().size());
    }

    // Whether a collider on an object with a body is a part of the body's shape.
    static bool BodyPart(const Collider& c) { return !c._isTrigger && c.Shape().kind != ColliderShape::Kind::Plane; }

    // A record of one collider: static, or a trigger carried by rb. The ice
    // is never carried.
    void AddCollider(SceneObject& o, Collider& c, Rigidbody* rb)
    {
        if (c.Shape().kind == ColliderShape::Kind::Plane)
            rb = nullptr;
        const PhysicsHandle h = Allocate();
        PhysicsRecord& r = records.At(h);
        r.kind = c._isTrigger ? PhysicsRecord::Kind::Trigger : PhysicsRecord::Kind::Solid;
        r.owner = o;
        r.colliders = {&c};
        const Vector3 scale = o.Transform().LossyScale();
        r.offset = c._center * scale;
        r.shapes.push_back(records.Shape({false, c.Shape(), scale}));

        btCollisionObject* object = records.Renewed<btCollisionObject>(r.object);
        object->setCollisionShape(r.shapes.back().bullet.get());
        PoseExchange::Exchanged(r, o);
        object->setWorldTransform(PoseExchange::ShapePose(r, r.lastPosition, r.lastRotation));
        object->setFriction(c._friction);
        object->setRestitution(c._bounciness);
        int flags = rb ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        if (c._isTrigger)
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        object->setCollisionFlags(flags);
        object->setUserIndex(static_cast<int>(h.index));
        const bool level = std::abs((r.lastRotation * Vector3(0.0f, 1.0f, 0.0f)).y) > 0.9999f;
        const int group = c._isTrigger ? (rb ? kBodyTrigger : kStaticTrigger)
                          : c.Shape().kind == ColliderShape::Kind::Plane && level ? kGround
                                                                                 : kStatic;
        world.addCollisionObject(object, group, MaskOf(group));
        // Not stepped, so Bullet leaves its box alone. A trigger on a body
        // stays awake: it meets static triggers, which sleep.
        if (!rb)
            object->setActivationState(ISLAND_SLEEPING);
        c.handle_ = h;
        c.child_ = 0;
        reporter.Reserve(o.Components().size());
    }

    // Scratch of Refresh, kept from call to call.
    std::vector<Collider*> all, solids;
    std::vector<bool> wasIn;

    void Refresh(SceneObject& o)
    {
        all.clear();
        solids.clear();
        Rigidbody* rb = nullptr;
        for (const auto& component : o.Components()) {
            if (auto* c = ComponentCast<Collider>(component.get())) {
                all.push_back(c);
            } else if (auto* b = ComponentCast<Rigidbody>(component.get())) {
                Release(b->handle_);
                b->handle_ = {};
                if (!rb && b->wantsWorld_)
                    rb = b;
            }
        }
        wasIn.assign(all.size(), false);
        for (std::size_t i = 0; i < all.size(); ++i) {
            wasIn[i] = static_cast<bool>(all[i]->handle_);
            Release(all[i]->handle_);
            all[i]->handle_ = {};
        }

        for (std::size_t i = 0; i < all.size(); ++i) {
            Collider* c = all[i];
            if (!c->wantsWorld_) {
                if (wasIn[i])
                    Left(*c);
                continue;
            }
            if (!wasIn[i])
                c->serial_ = nextSerial++;
            if (rb && BodyPart(*c))
                solids.push_back(c);
            else
                AddCollider(o, *c, rb);
        }
        if (rb) {
            AddBody(o, *rb, solids, Allocate());
        } else {
            records.ForgetBodyOf(o);
        }
    }

    // One collider entered, left or changed. Only its own record is made
    // again; a part of a body marks the body stale instead, so that an
    // object of many colliders costs one body, not one per collider.
    void Refresh(Collider& c)
    {
        SceneObject& o = c.Object();
        PhysicsRecord* body = records.BodyOf(o);
        PhysicsRecord* own = records.Find(c.handle_);
        const bool wasIn = own != nullptr;
        if (own && own == body) {
            // Its part number finds it at once; the shape stays until the body is made again.
            auto& parts = body->colliders;
            const auto hint = static_cast<std::size_t>(c.child_);
            const auto part = hint < parts.size() && parts[hint] == &c ? parts.begin() + c.child_
                                                                      : std::find(parts.begin(), parts.end(), &c);
            if (part != parts.end())
                *part = nullptr;
            MarkStale(*body);
        } else {
            Release(c.handle_);
        }
        c.handle_ = {};
        if (!c.wantsWorld_) {
            if (wasIn)
                Left(c);
            return;
        }
        if (!wasIn)
            c.serial_ = nextSerial++;
        if (body && BodyPart(c)) {
            MarkStale(*body);
            c.handle_ = records.HandleOf(*body);
        } else {
            AddCollider(o, c, body ? body->body.Get() : nullptr);
        }
    }

    void MarkStale(PhysicsRecord& body)
    {
        if (body.stale)
            return;
        body.stale = true;
        staleBodies.emplace_back(*body.owner.Get());
    }

    // Makes every stale body again in its own record, so that handles to it hold.
    void Settle()
    {
        if (staleBodies.empty())
            return;
        settling.swap(staleBodies);
        for (const Ref<SceneObject>& ref : settling) {
            SceneObject* o = ref.Get();
            PhysicsRecord* r = o ? records.BodyOf(*o) : nullptr;
            Rigidbody* rb = r ? r->body.Get() : nullptr;
            if (!r || !r->stale || !rb)
                continue;
            solids.clear();
            for (const auto& component : o->Components())
                if (auto* c = ComponentCast<Collider>(component.get()); c && c->wantsWorld_ && BodyPart(*c))
                    solids.push_back(c);
            const PhysicsHandle h = records.HandleOf(*r);
            TakeOut(*r);
            records.Renew(*r);
            AddBody(*o, *rb, solids, h);
        }
        settling.clear();
    }

    // A collider out of the world: its pairs end and its waiting reports go.
    void Left(Collider& c)
    {
        ++c.epoch_;
        contacts.Forget(c.serial_);
    }

    // Poses the game changed since the last exchange go to Bullet; after a

    void ApplyDrag(float seconds)
    {
        for (PhysicsRecord& r : records) {
            if (!r.used || !r.dynamic)
                continue;
            Rigidbody* rb = r.body.Get();
            if (!rb)
                continue;
            auto* body = static_cast<btRigidBody*>(r.object.get());
            if (rb->_drag > 0.0f)
                body->setLinearVelocity(body->getLinearVelocity() * (1.0f / (1.0f + rb->_drag * seconds)));
            if (rb->_angularDrag > 0.0f)
                body->setAngularVelocity(body->getAngularVelocity() * (1.0f / (1.0f + rb->_angularDrag * seconds)));
        }
    }

    void SyncPoses(bool carried = false)
    {
        if (poses.Send(carried))
            boxesStale = true;
    }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step(Scene&, float seconds)
{
    impl_->Settle();
    impl_->SyncPoses();
    impl_->ApplyDrag(seconds);
    if (observer_)
        observer_->BeforeStep(impl_->world, seconds);
    impl_->world.stepSimulation(seconds, 0, seconds);
    if (observer_)
        observer_->AfterStep(impl_->world);
    impl_->boxesStale = true;
    impl_->poses.Receive();
    impl_->SyncPoses(true);
    impl_->collector.Collect(impl_->dispatcher);
    impl_->reportsWaiting = true;
}

void PhysicsWorld::DispatchContacts(Scene&)
{
    // Handlers may refresh records, which leaves the reports as they are.
    if (!impl_->reportsWaiting)
        return;
    impl_->reportsWaiting = false;
    impl_->reporter.Dispatch(impl_->contacts);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance)
{
    const Vector3 dir = Normalized(direction);
    if (dir == Vector3(0.0f) || !(maxDistance > 0.0f))
        return std::nullopt;
    impl_->Settle();
    impl_->SyncPoses();
    if (impl_->boxesStale) {
        impl_->world.updateAabbs();
        impl_->boxesStale = false;
    }

    struct Callback : btCollisionWorld::RayResultCallback {
        Impl& impl;
        Vector3 origin;
        Collider* hit = nullptr;
        btVector3 normal;
        Callback(Impl& i, const Vector3& o) : impl(i), origin(o)
        {
            m_collisionFilterGroup = kRay;
            m_collisionFilterMask = -1;
            m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override
        {
            const int part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
            Collider* c = impl.records.ColliderOf(result.m_collisionObject, part);
            if (!c || c->Contains(origin))
                return m_closestHitFraction;
            hit = c;
            m_collisionObject = result.m_collisionObject;
            m_closestHitFraction = result.m_hitFraction;
            normal = normalInWorldSpace ? result.m_hitNormalLocal
                                        : result.m_collisionObject->getWorldTransform().getBasis() *
                                              result.m_hitNormalLocal;
            return result.m_hitFraction;
        }
    };

    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + dir * maxDistance);
    Callback callback(*impl_, origin);
    impl_->world.rayTest(from, to, callback);
    if (!callback.hit)
        return std::nullopt;
    RaycastHit hit;
    hit.collider = callback.hit;
    hit.distance = callback.m_closestHitFraction * maxDistance;
    hit.point = origin + dir * hit.distance;
    hit.normal = Normalized(FromBt(callback.normal));
    return hit;
}

void PhysicsWorld::SetGravity(const Vector3& gravity)
{
    impl_->world.setGravity(ToBt(gravity));
    for (PhysicsRecord& r : impl_->records) {
        if (!r.used || !r.dynamic)
            continue;
        auto* body = static_cast<btRigidBody*>(r.object.get());
        if (!(body->getFlags() & BT_DISABLE_WORLD_GRAVITY))
            body->setGravity(ToBt(gravity));
    }
}

Vector3 PhysicsWorld::Gravity() const { return FromBt(impl_->world.getGravity()); }

void PhysicsWorld::Refresh(SceneObject& object) { impl_->Refresh(object); }

void PhysicsWorld::Refresh(Collider& collider) { impl_->Refresh(collider); }

bool PhysicsWorld::Valid(PhysicsHandle handle) const { return impl_->records.Find(handle) != nullptr; }

Vector3 PhysicsWorld::Velocity(PhysicsHandle body) const
{
    const btRigidBody* b = impl_->records.Body(body);
    return b ? FromBt(b->getLinearVelocity()) : Vector3(0.0f);
}

void PhysicsWorld::SetVelocity(PhysicsHandle body, const Vector3& velocity)
{
    if (btRigidBody* b = impl_->records.Body(body))
        b->setLinearVelocity(ToBt(velocity) * b->getLinearFactor());
}

Vector3 PhysicsWorld::AngularVelocity(PhysicsHandle body) const
{
    const btRigidBody* b = impl_->records.Body(body);
    return b ? FromBt(b->getAngularVelocity()) : Vector3(0.0f);
}

void PhysicsWorld::SetAngularVelocity(PhysicsHandle body, const Vector3& velocity)
{
    if (btRigidBody* b = impl_->records.Body(body))
        b->setAngularVelocity(ToBt(velocity) * b->getAngularFactor());
}

void PhysicsWorld::AddForce(PhysicsHandle body, const Vector3& force, bool impulse)
{
    impl_->Settle();  // a force goes with the body it is given to
    btRigidBody* b = impl_->records.Body(body);
    if (!b)
        return;
    if (impulse)
        b->applyCentralImpulse(ToBt(force));
    else
        b->applyCentralForce(ToBt(force));
}

void PhysicsWorld::Teleport(PhysicsHandle body)
{
    impl_->Settle();
    PhysicsRecord* r = impl_->records.Find(body);
    SceneObject* o = r ? r->owner.Get() : nullptr;
    if (!o)
        return;
    PoseExchange::Exchanged(*r, *o);
    const btTransform pose = PoseExchange::ShapePose(*r, r->lastPosition, r->lastRotation);
    r->object->setWorldTransform(pose);
    // A kinematic body travels there over the next step, pushing what is in
    // its way as a moving body does, like one whose transform was moved.
    if (r->dynamic)
        r->object->setInterpolationWorldTransform(pose);
    impl_->boxesStale = true;
}

Vector3 PhysicsWorld::BodyPosition(PhysicsHandle body) const
{
    const btRigidBody* b = impl_->records.Body(body);
    return b ? FromBt(b->getWorldTransform().getOrigin()) : Vector3(0.0f);
}

Quaternion PhysicsWorld::BodyRotation(PhysicsHandle body) const
{
    const btRigidBody* b = impl_->records.Body(body);
    return b ? FromBt(b->getWorldTransform().getRotation()) : Identity();
}

} // namespace platform
