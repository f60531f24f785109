#include "BareBulletReplay.h"

#include <vector>
#include "BareBulletWorld.h"
#include "MatchRecording.h"

namespace {

using Kind = MatchRecording::Kind;
using What = MatchRecording::Change::What;

// Bullet's own filter groups, with triggers kept away from static objects and each other.
int GroupOf(Kind kind)
{
    switch (kind) {
    case Kind::Static: return btBroadphaseProxy::StaticFilter;
    case Kind::Trigger: return btBroadphaseProxy::SensorTrigger;
    case Kind::Kinematic: return btBroadphaseProxy::KinematicFilter;
    case Kind::Dynamic: return btBroadphaseProxy::DefaultFilter;
    }
    return 0;
}

int MaskOf(Kind kind)
{
    constexpr int all = btBroadphaseProxy::AllFilter;
    constexpr int fixed = btBroadphaseProxy::StaticFilter | btBroadphaseProxy::KinematicFilter;
    switch (kind) {
    case Kind::Static: return all ^ (fixed | btBroadphaseProxy::SensorTrigger);
    case Kind::Trigger: return btBroadphaseProxy::DefaultFilter | btBroadphaseProxy::KinematicFilter;
    case Kind::Kinematic: return all ^ fixed;
    case Kind::Dynamic: return all;
    }
    return 0;
}

} // namespace

struct BareBulletReplay::Impl : BareBulletWorld {
    const MatchRecording& recording;
    std::vector<btCollisionObject*> byNumber;  // the recording's objects as made here; null while out

    // Every object the match will put in is made before the first step, as a
    // plain program makes its bodies at loading; entering only adds it.
    explicit Impl(const MatchRecording& r) : recording(r)
    {
        for (const MatchRecording::Entry& e : r.Entries())
            objects.push_back(Make(e));
        byNumber.assign(r.Entries().size(), nullptr);
    }

    std::unique_ptr<btCollisionObject> Make(const MatchRecording::Entry& e)
    {
        btCollisionShape* shape = recording.Shapes()[static_cast<std::size_t>(e.shape)].get();
        if (e.kind == Kind::Dynamic || e.kind == Kind::Kinematic) {
            btRigidBody::btRigidBodyConstructionInfo info(e.mass, nullptr, shape, e.inertia);
            info.m_startWorldTransform = e.pose;
            info.m_friction = e.friction;
            info.m_restitution = e.restitution;
            auto body = std::make_unique<btRigidBody>(info);
            if (e.kind == Kind::Kinematic)
                body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            body->setActivationState(DISABLE_DEACTIVATION);
            return body;
        }
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape);
        object->setWorldTransform(e.pose);
        object->setFriction(e.friction);
        object->setRestitution(e.restitution);
        object->setCollisionFlags(e.kind == Kind::Trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE
                                                          : btCollisionObject::CF_STATIC_OBJECT);
        return object;
    }

    void Enter(int number)
    {
        const auto n = static_cast<std::size_t>(number);
        const MatchRecording::Entry& e = recording.Entries()[n];
        btCollisionObject* o = objects[n].get();
        byNumber[n] = o;
        btRigidBody* body = btRigidBody::upcast(o);
        if (!body) {
            world.addCollisionObject(o, GroupOf(e.kind), MaskOf(e.kind));
            return;
        }
        world.addRigidBody(body, GroupOf(e.kind), MaskOf(e.kind));
        if (e.kind == Kind::Dynamic) {
            body->setLinearFactor(e.linearFactor);
            body->setAngularFactor(e.angularFactor);
            body->setGravity(e.gravity);
            body->setLinearVelocity(e.velocity);
            body->setAngularVelocity(e.angularVelocity);
        }
    }

    void Apply(const MatchRecording::Change& c)
    {
        if (c.what == What::Enter) {
            Enter(c.object);
            return;
        }
        btCollisionObject* o = byNumber[static_cast<std::size_t>(c.object)];
        btRigidBody* body = btRigidBody::upcast(o);
        switch (c.what) {
        case What::Leave:
            world.removeCollisionObject(o);
            byNumber[static_cast<std::size_t>(c.object)] = nullptr;
            break;
        case What::Pose:
            o->setWorldTransform(c.pose);
            if (body && !body->isKinematicObject())
                o->setInterpolationWorldTransform(c.pose);
            break;
        case What::Velocity:
            body->setLinearVelocity(c.linear);
            body->setAngularVelocity(c.angular);
            break;
        case What::Force:
            body->applyCentralForce(c.linear);
            body->applyTorque(c.angular);
            break;
        case What::Enter: break;
        }
    }

    // What a plain program reads to know its triggers: the manifolds with a
    // point, on a side without contact response.
    long TriggerTouches()
    {
        long touches = 0;
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            if (m->getNumContacts() > 0 && (!m->getBody0()->hasContactResponse() || !m->getBody1()->hasContactResponse()))
                ++touches;
        }
        return touches;
    }

    long Play()
    {
        const auto& changes = recording.Changes();
        std::size_t next = 0;
        long touches = 0;
        for (const MatchRecording::Step& step : recording.Steps()) {
            for (; next < step.changesEnd; ++next)
                Apply(changes[next]);
            world.stepSimulation(step.seconds, 0, step.seconds);
            touches += TriggerTouches();
        }
        return touches;
    }
};

BareBulletReplay::BareBulletReplay(const MatchRecording& recording) : impl_(std::make_unique<Impl>(recording)) {}

BareBulletReplay::~BareBulletReplay() = default;

long BareBulletReplay::Play() { return impl_->Play(); }
