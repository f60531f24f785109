#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <functional>
#include <utility>
#include <vector>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BulletShape.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/Contact.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SteadyBounceSolver.h"
#include "platform/physics/StepObserver.h"
#include "platform/physics/TriggerAwareDispatcher.h"

namespace platform {
namespace {

// Broadphase groups. Kinematic bodies meet dynamic bodies and triggers only;
// static colliders never meet each other; every collider answers rays. Level
// ground is static, but bodies held on it (no motion along y, no tilting)
// leave it out: nothing could pass between them.
enum Group : int {
    kDynamic = 1 << 0,
    kKinematic = 1 << 1,
    kStatic = 1 << 2,
    kStaticTrigger = 1 << 3,
    kBodyTrigger = 1 << 4,
    kRay = 1 << 5,
    kGround = 1 << 6,
};

int MaskOf(int group)
{
    switch (group) {
    case kDynamic: return kDynamic | kKinematic | kStatic | kGround | kStaticTrigger | kBodyTrigger | kRay;
    case kKinematic: return kDynamic | kStaticTrigger | kBodyTrigger | kRay;
    case kStatic:
    case kGround: return kDynamic | kBodyTrigger | kRay;
    case kStaticTrigger: return kDynamic | kKinematic | kBodyTrigger | kRay;
    case kBodyTrigger: return kDynamic | kKinematic | kStatic | kGround | kStaticTrigger | kBodyTrigger | kRay;
    default: return 0;
    }
}

btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
Quaternion FromBt(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

btVector3 AxisFactors(bool x, bool y, bool z) { return {x ? 0.0f : 1.0f, y ? 0.0f : 1.0f, z ? 0.0f : 1.0f}; }

// What a Bullet shape is made from: a collider's shape at a world scale, or
// nothing (a body without solid colliders).
struct ShapeKey {
    bool empty = false;
    ColliderShape shape;
    Vector3 scale{1.0f};

    bool operator==(const ShapeKey& o) const
    {
        return empty == o.empty && shape.kind == o.shape.kind && shape.size == o.shape.size &&
               shape.radius == o.shape.radius && shape.height == o.shape.height && shape.axis == o.shape.axis &&
               scale == o.scale;
    }
};

struct OwnedShape {
    ShapeKey key;
    bool compound = false;  // refers to the record's other shapes
    std::unique_ptr<btCollisionShape> bullet;
};

// One Bullet object: a rigid body with its solid colliders, or one static or
// trigger collider.
struct Record {
    enum class Kind { Body, Solid, Trigger };

    std::uint32_t generation = 1;
    bool used = false;
    Kind kind = Kind::Solid;
    bool dynamic = false;             // a body that Bullet moves
    Ref<SceneObject> owner;
    Ref<Rigidbody> body;              // Body records
    std::vector<Collider*> colliders; // each leaves its record before it is destroyed (null: left a body)
    Vector3 offset{0.0f};             // Solid and Trigger: the collider's scaled centre
    std::vector<OwnedShape> shapes;   // the root shape last
    std::unique_ptr<btCollisionObject> object;
    Vector3 lastPosition{0.0f};       // the object's pose last exchanged with Bullet
    Quaternion lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::uint64_t exchangedAt = 0;    // Transform::Changes() at that exchange
    bool stale = false;               // Body: its colliders changed since its shape was made
};

} // namespace

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration configuration;
    TriggerAwareDispatcher dispatcher{&configuration, this, &TriggerTouched};
    btDbvtBroadphase broadphase;
    SteadyBounceSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

    std::vector<Record> records;
    std::vector<std::uint32_t> freeSlots;
    // The body record of each object that has one, sorted by object, so that
    // a collider finds its body without a walk over all of its object's
    // components, and a body leaving the world and coming back (the puck after
    // a goal) takes no new storage.
    using BodyEntry = std::pair<const SceneObject*, std::uint32_t>;
    std::vector<BodyEntry> bodies;
    // Objects whose body is stale: it is made again, once for all the
    // colliders that changed, before the world next steps or is pushed.
    std::vector<Ref<SceneObject>> staleBodies, settling;
    std::uint64_t nextSerial = 1;
    ContactTracker contacts;
    bool reportsWaiting = false;            // the last step's reports are not yet dispatched
    std::vector<Component*> told;           // the components being told of one report

    // Bodies' boxes are brought up to date by every step; those of colliders
    // that are not bodies only when they move (Bullet's own way with static bodies).
    bool boxesStale = false;  // bodies moved since their boxes were last taken

    // Bullet objects of records that left the world, for the next record that
    // needs the same: the puck leaves and enters the world again each time a
    // player takes or shoots it, and that must not cost an allocation.
    static constexpr std::size_t kSpares = 8;
    std::vector<OwnedShape> spareShapes;
    std::vector<std::unique_ptr<btCollisionObject>> spareBodies, spareObjects;

    Impl()
    {
        world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
        world.setForceUpdateAllAabbs(false);
        spareShapes.reserve(kSpares);
        spareBodies.reserve(kSpares);
        spareObjects.reserve(kSpares);
    }

    ~Impl()
    {
        for (Record& r : records)
            if (r.used)
                Forget(r);
    }

    Record* Find(PhysicsHandle h)
    {
        if (!h || h.index >= records.size())
            return nullptr;
        Record& r = records[h.index];
        return r.used && r.generation == h.generation ? &r : nullptr;
    }
    const Record* Find(PhysicsHandle h) const { return const_cast<Impl*>(this)->Find(h); }

    btRigidBody* Body(PhysicsHandle h) const
    {
        const Record* r = Find(h);
        return r && r->kind == Record::Kind::Body ? static_cast<btRigidBody*>(r->object.get()) : nullptr;
    }

    PhysicsHandle Allocate()
    {
        std::uint32_t index;
        if (!freeSlots.empty()) {
            index = freeSlots.back();
            freeSlots.pop_back();
        } else {
            index = static_cast<std::uint32_t>(records.size());
            records.emplace_back();
            // No more slots come free, nor bodies go stale, than there are
            // records: with room for them all, play allocates nothing there.
            freeSlots.reserve(records.capacity());
            staleBodies.reserve(records.capacity());
            settling.reserve(records.capacity());
        }
        records[index].used = true;
        return {index, records[index].generation};
    }

    // Takes a record's Bullet object out of the world and frees the slot.
    void Release(PhysicsHandle h)
    {
        Record* r = Find(h);
        if (!r)
            return;
        if (r->kind == Record::Kind::Body) {
            TakeOut(*r);
        } else {
            world.removeCollisionObject(r->object.get());
        }
        const std::uint32_t generation = r->generation + 1;
        Clear(*r);
        r->generation = generation == 0 ? 1 : generation;
        freeSlots.push_back(h.index);
    }

    // Empties a record out of the world: its Bullet object and shapes go to
    // the spares, as far as there is room, and its lists keep their storage
    // for the record made in it next.
    void Clear(Record& r)
    {
        auto& objects = r.kind == Record::Kind::Body ? spareBodies : spareObjects;
        if (objects.size() < kSpares)
            objects.push_back(std::move(r.object));
        for (OwnedShape& shape : r.shapes)
            if (!shape.compound && spareShapes.size() < kSpares)
                spareShapes.push_back(std::move(shape));
        std::vector<Collider*> colliders = std::move(r.colliders);
        std::vector<OwnedShape> shapes = std::move(r.shapes);
        r = Record{};
        colliders.clear();
        shapes.clear();
        r.colliders = std::move(colliders);
        r.shapes = std::move(shapes);
    }

    // A spare shape made from the same, or a new one.
    OwnedShape Shape(const ShapeKey& key)
    {
        for (auto it = spareShapes.begin(); it != spareShapes.end(); ++it)
            if (it->key == key) {
                OwnedShape shape = std::move(*it);
                *it = std::move(spareShapes.back());
                spareShapes.pop_back();
                return shape;
            }
        OwnedShape shape{key, false, nullptr};
        if (key.empty)
            shape.bullet = std::make_unique<btEmptyShape>();
        else
            shape.bullet = MakeBulletShape(key.shape, key.scale);
        return shape;
    }

    // A spare Bullet object built again in its own storage, exactly as a new one.
    template <typename T, typename... Args>
    T* Renewed(std::vector<std::unique_ptr<btCollisionObject>>& spares, std::unique_ptr<btCollisionObject>& into,
               Args&&... args)
    {
        if (spares.empty()) {
            into = std::make_unique<T>(std::forward<Args>(args)...);
            return static_cast<T*>(into.get());
        }
        into = std::move(spares.back());
        spares.pop_back();
        T* object = static_cast<T*>(into.get());
        object->~T();
        return new (object) T(std::forward<Args>(args)...);
    }

    // Takes a body out of the world, its velocities kept for its Rigidbody.
    void TakeOut(Record& r)
    {
        auto* body = static_cast<btRigidBody*>(r.object.get());
        if (Rigidbody* rb = r.body.Get()) {
            rb->velocity_ = FromBt(body->getLinearVelocity());
            rb->angularVelocity_ = FromBt(body->getAngularVelocity());
        }
        world.removeRigidBody(body);
    }

    // Drops a record at the world's end, telling its components.
    void Forget(Record& r)
    {
        if (Rigidbody* rb = r.body.Get(); rb && r.kind == Record::Kind::Body)
            rb->handle_ = {};
        for (Collider* c : r.colliders)
            if (c)
                c->handle_ = {};
        if (r.kind == Record::Kind::Body)
            world.removeRigidBody(static_cast<btRigidBody*>(r.object.get()));
        else
            world.removeCollisionObject(r.object.get());
        r.used = false;
    }

    // The object's world pose in one walk up its parents (cheaper than asking
    // the transform for its position and its rotation apart).
    static void Pose(const SceneObject& o, Vector3& position, Quaternion& rotation)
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

    // Takes the object's pose as the one exchanged with Bullet.
    static void Exchanged(Record& r, const SceneObject& o)
    {
        Pose(o, r.lastPosition, r.lastRotation);
        r.exchangedAt = platform::Transform::Changes();
    }

    // Whether a transform up the object's chain changed since the last exchange.
    static bool Moved(const Record& r, const SceneObject& o)
    {
        for (const platform::Transform* t = &o.Transform(); t; t = t->Parent())
            if (t->ChangedAt() > r.exchangedAt)
                return true;
        return false;
    }

    btTransform ShapePose(const Record& r, const Vector3& position, const Quaternion& rotation) const
    {
        return btTransform(ToBt(rotation), ToBt(position + rotation * r.offset));
    }

    // Makes the body in the record h names, a new one or one made again.
    void AddBody(SceneObject& o, Rigidbody& rb, const std::vector<Collider*>& solids, PhysicsHandle h)
    {
        Record& r = records[h.index];
        r.kind = Record::Kind::Body;
        r.owner = o;
        r.body = rb;
        r.colliders = solids;
        r.dynamic = !rb._isKinematic;
        const Vector3 scale = o.Transform().LossyScale();

        const bool single = solids.size() == 1 && solids[0]->_center == Vector3(0.0f);
        if (solids.empty()) {
            r.shapes.push_back(Shape({true, {}, Vector3(1.0f)}));
        } else if (single) {
            r.shapes.push_back(Shape({false, solids[0]->Shape(), scale}));
        } else {
            auto compound = std::make_unique<btCompoundShape>();
            for (std::size_t i = 0; i < solids.size(); ++i) {
                r.shapes.push_back(Shape({false, solids[i]->Shape(), scale}));
                compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(solids[i]->_center * scale)),
                                        r.shapes.back().bullet.get());
                solids[i]->child_ = static_cast<int>(i);
            }
            r.shapes.push_back({{}, true, std::move(compound)});
        }
        btCollisionShape* shape = r.shapes.back().bullet.get();

        const float mass = r.dynamic ? std::max(rb._mass, 1e-6f) : 0.0f;
        btVector3 inertia(0.0f, 0.0f, 0.0f);
        if (r.dynamic) {
            if (solids.empty())
                inertia = btVector3(0.1f, 0.1f, 0.1f) * mass;  // a ball of radius 0.5
            else
                shape->calculateLocalInertia(mass, inertia);
        }
        Exchanged(r, o);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = ShapePose(r, r.lastPosition, r.lastRotation);
        info.m_linearDamping = 0.0f;
        info.m_angularDamping = 0.0f;
        if (!solids.empty()) {
            info.m_friction = solids[0]->_friction;
            info.m_restitution = solids[0]->_bounciness;
        }
        btRigidBody* body = Renewed<btRigidBody>(spareBodies, r.object, info);
        if (!r.dynamic)
            body->setCollisionFlags((body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                    btCollisionObject::CF_KINEMATIC_OBJECT);
        if (!rb._useGravity) {
            body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body->setGravity(btVector3(0.0f, 0.0f, 0.0f));
        }
        body->setUserIndex(static_cast<int>(h.index));
        const int group = solids.empty() ? 0 : r.dynamic ? kDynamic : kKinematic;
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
        rb.handle_ = h;
        for (Collider* c : solids)
            c->handle_ = h;
        const auto entry = BodyEntryOf(o);
        if (entry != bodies.end() && entry->first == &o)
            entry->second = h.index;
        else
            bodies.insert(entry, {&o, h.index});
        told.reserve(o.Components().size());
    }

    std::vector<BodyEntry>::iterator BodyEntryOf(const SceneObject& o)
    {
        return std::lower_bound(bodies.begin(), bodies.end(), &o, [](const BodyEntry& e, const SceneObject* key) {
            return std::less<const SceneObject*>()(e.first, key);
        });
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
        Record& r = records[h.index];
        r.kind = c._isTrigger ? Record::Kind::Trigger : Record::Kind::Solid;
        r.owner = o;
        r.colliders = {&c};
        const Vector3 scale = o.Transform().LossyScale();
        r.offset = c._center * scale;
        r.shapes.push_back(Shape({false, c.Shape(), scale}));

        btCollisionObject* object = Renewed<btCollisionObject>(spareObjects, r.object);
        object->setCollisionShape(r.shapes.back().bullet.get());
        Exchanged(r, o);
        object->setWorldTransform(ShapePose(r, r.lastPosition, r.lastRotation));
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
        told.reserve(o.Components().size());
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
            if (auto* c = dynamic_cast<Collider*>(component.get())) {
                all.push_back(c);
            } else if (auto* b = dynamic_cast<Rigidbody*>(component.get())) {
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
        // The object's entry among the bodies stays while it has one, so a
        // body made again (a puck taken or shot) allocates no entry.
        if (rb) {
            AddBody(o, *rb, solids, Allocate());
        } else if (const auto entry = BodyEntryOf(o); entry != bodies.end() && entry->first == &o) {
            bodies.erase(entry);
        }
    }

    Record* BodyOf(const SceneObject& o)
    {
        const auto it = BodyEntryOf(o);
        if (it == bodies.end() || it->first != &o)
            return nullptr;
        Record& r = records[it->second];
        return r.used && r.kind == Record::Kind::Body && r.owner.Get() == &o ? &r : nullptr;
    }

    PhysicsHandle HandleOf(const Record& r) const
    {
        return {static_cast<std::uint32_t>(&r - records.data()), r.generation};
    }

    // One collider entered, left or changed. Only its own record is made
    // again; a part of a body marks the body stale instead, so that an
    // object of many colliders costs one body, not one per collider.
    void Refresh(Collider& c)
    {
        SceneObject& o = c.Object();
        Record* body = BodyOf(o);
        Record* own = Find(c.handle_);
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
            c.handle_ = HandleOf(*body);
        } else {
            AddCollider(o, c, body ? body->body.Get() : nullptr);
        }
    }

    void MarkStale(Record& body)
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
            Record* r = o ? BodyOf(*o) : nullptr;
            Rigidbody* rb = r ? r->body.Get() : nullptr;
            if (!r || !r->stale || !rb)
                continue;
            solids.clear();
            for (const auto& component : o->Components())
                if (auto* c = dynamic_cast<Collider*>(component.get()); c && c->wantsWorld_ && BodyPart(*c))
                    solids.push_back(c);
            const PhysicsHandle h = HandleOf(*r);
            TakeOut(*r);
            Clear(*r);
            r->generation = h.generation;
            r->used = true;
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
    // step, carried takes along what the moved bodies carry.
    void SyncPoses(bool carried = false)
    {
        for (Record& r : records) {
            if (!r.used || (carried && r.dynamic))
                continue;
            SceneObject* o = r.owner.Get();
            if (!o || !Moved(r, *o))
                continue;
            Vector3 position;
            Quaternion rotation;
            Pose(*o, position, rotation);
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
            if (r.kind == Record::Kind::Body)
                boxesStale = true;
            else
                world.updateSingleAabb(r.object.get());
        }
    }

    void ApplyDrag(float seconds)
    {
        for (Record& r : records) {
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

    void WriteBack()
    {
        for (Record& r : records) {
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

    Collider* ColliderOf(const btCollisionObject* object, int part)
    {
        const int index = object->getUserIndex();
        if (index < 0 || static_cast<std::size_t>(index) >= records.size())
            return nullptr;
        const Record& r = records[static_cast<std::size_t>(index)];
        if (!r.used || r.colliders.empty())
            return nullptr;
        if (r.colliders.size() == 1)
            return r.colliders[0];
        return part >= 0 && static_cast<std::size_t>(part) < r.colliders.size() ? r.colliders[part] : nullptr;
    }

    Vector3 VelocityOf(const Collider& c)
    {
        const Record* r = Find(c.handle_);
        if (!r || r->kind != Record::Kind::Body)
            return Vector3(0.0f);
        return FromBt(static_cast<const btRigidBody*>(r->object.get())->getLinearVelocity());
    }

    // A touch of the two colliders as they stand now, without its geometry.
    static ContactTracker::Touch Between(Collider& c0, Collider& c1)
    {
        ContactTracker::Touch t;
        t.a = &c0;
        t.b = &c1;
        t.serialA = c0.serial_;
        t.serialB = c1.serial_;
        t.epochA = c0.epoch_;
        t.epochB = c1.epoch_;
        t.trigger = c0._isTrigger || c1._isTrigger;
        return t;
    }

    static void TriggerTouched(void* impl, const btCollisionObject& o0, const btCollisionObject& o1, float distance)
    {
        auto& self = *static_cast<Impl*>(impl);
        Collider* c0 = self.ColliderOf(&o0, -1);
        Collider* c1 = self.ColliderOf(&o1, -1);
        if (!c0 || !c1 || c0 == c1)
            return;
        ContactTracker::Touch t = Between(*c0, *c1);
        t.distance = distance;
        t.point = FromBt((o0.getWorldTransform().getOrigin() + o1.getWorldTransform().getOrigin()) * 0.5f);
        self.contacts.Add(t);
    }

    // Hands this step's contact points to the tracker.
    void Collect()
    {
        const int manifolds = dispatcher.getNumManifolds();
        for (int i = 0; i < manifolds; ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            for (int j = 0; j < m->getNumContacts(); ++j) {
                const btManifoldPoint& p = m->getContactPoint(j);
                Collider* c0 = ColliderOf(m->getBody0(), p.m_index0);
                Collider* c1 = ColliderOf(m->getBody1(), p.m_index1);
                if (!c0 || !c1 || c0 == c1)
                    continue;
                ContactTracker::Touch t = Between(*c0, *c1);
                t.distance = p.getDistance();
                t.pushed = p.getAppliedImpulse() > 0.0f;
                t.point = FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
                // Bullet's normal points from body 1 toward body 0.
                t.normal = FromBt(p.m_normalWorldOnB);
                t.relativeVelocity = VelocityOf(*c0) - VelocityOf(*c1);
                contacts.Add(t);
            }
        }
        contacts.Finish();
        reportsWaiting = true;
    }

    static bool Waiting(const Collider& c, std::uint32_t epoch)
    {
        return c.wantsWorld_ && c.epoch_ == epoch && c.ActiveAndEnabled() && !c.Object().Destroying();
    }

    static bool Waiting(const ContactTracker::Touch& r) { return Waiting(*r.a, r.epochA) && Waiting(*r.b, r.epochB); }

    // Calls hook on every enabled component of self's object while the report stands.
    template <typename Hook>
    void Tell(const ContactTracker::Touch& r, Collider& self, Hook hook)
    {
        if (!Waiting(r))
            return;
        // Handlers may add components; those wait for the next report.
        told.clear();
        for (const auto& c : self.Object().Components())
            told.push_back(c.get());
        for (std::size_t i = 0, n = told.size(); i < n; ++i)
            if (told[i]->ActiveAndEnabled())
                hook(*told[i]);
    }

    void DispatchTrigger(const ContactTracker::Touch& r, bool enter)
    {
        Tell(r, *r.a, [&](Component& c) { enter ? c.OnTriggerEnter(*r.b) : c.OnTriggerStay(*r.b); });
        Tell(r, *r.b, [&](Component& c) { enter ? c.OnTriggerEnter(*r.a) : c.OnTriggerStay(*r.a); });
    }

    void DispatchCollision(const ContactTracker::Touch& r)
    {
        const Contact forA{r.a, r.b, r.point, r.normal, r.relativeVelocity};
        Tell(r, *r.a, [&](Component& c) { c.OnCollision(forA); });
        const Contact forB{r.b, r.a, r.point, -r.normal, -r.relativeVelocity};
        Tell(r, *r.b, [&](Component& c) { c.OnCollision(forB); });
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
    impl_->WriteBack();
    impl_->SyncPoses(true);
    impl_->Collect();
}

void PhysicsWorld::DispatchContacts(Scene&)
{
    // Handlers may refresh records, which leaves the reports as they are.
    if (!impl_->reportsWaiting)
        return;
    impl_->reportsWaiting = false;
    for (const ContactTracker::Touch& r : impl_->contacts.Entries())
        impl_->DispatchTrigger(r, true);
    for (const ContactTracker::Touch& r : impl_->contacts.Stays())
        impl_->DispatchTrigger(r, false);
    for (const ContactTracker::Touch& r : impl_->contacts.Collisions())
        impl_->DispatchCollision(r);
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
            Collider* c = impl.ColliderOf(result.m_collisionObject, part);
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
    for (Record& r : impl_->records) {
        if (!r.used || !r.dynamic)
            continue;
        auto* body = static_cast<btRigidBody*>(r.object.get());
        if (!(body->getFlags() & BT_DISABLE_WORLD_GRAVITY))
            body->setGravity(ToBt(gravity));
    }
}

void PhysicsWorld::Refresh(SceneObject& object) { impl_->Refresh(object); }

void PhysicsWorld::Refresh(Collider& collider) { impl_->Refresh(collider); }

bool PhysicsWorld::Valid(PhysicsHandle handle) const { return impl_->Find(handle) != nullptr; }

Vector3 PhysicsWorld::Velocity(PhysicsHandle body) const
{
    const btRigidBody* b = impl_->Body(body);
    return b ? FromBt(b->getLinearVelocity()) : Vector3(0.0f);
}

void PhysicsWorld::SetVelocity(PhysicsHandle body, const Vector3& velocity)
{
    if (btRigidBody* b = impl_->Body(body))
        b->setLinearVelocity(ToBt(velocity) * b->getLinearFactor());
}

Vector3 PhysicsWorld::AngularVelocity(PhysicsHandle body) const
{
    const btRigidBody* b = impl_->Body(body);
    return b ? FromBt(b->getAngularVelocity()) : Vector3(0.0f);
}

void PhysicsWorld::SetAngularVelocity(PhysicsHandle body, const Vector3& velocity)
{
    if (btRigidBody* b = impl_->Body(body))
        b->setAngularVelocity(ToBt(velocity) * b->getAngularFactor());
}

void PhysicsWorld::AddForce(PhysicsHandle body, const Vector3& force, bool impulse)
{
    impl_->Settle();  // a force goes with the body it is given to
    btRigidBody* b = impl_->Body(body);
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
    Record* r = impl_->Find(body);
    SceneObject* o = r ? r->owner.Get() : nullptr;
    if (!o)
        return;
    Impl::Exchanged(*r, *o);
    const btTransform pose = impl_->ShapePose(*r, r->lastPosition, r->lastRotation);
    r->object->setWorldTransform(pose);
    // A kinematic body travels there over the next step, pushing what is in
    // its way as a moving body does, like one whose transform was moved.
    if (r->dynamic)
        r->object->setInterpolationWorldTransform(pose);
    impl_->boxesStale = true;
}

Vector3 PhysicsWorld::BodyPosition(PhysicsHandle body) const
{
    const btRigidBody* b = impl_->Body(body);
    return b ? FromBt(b->getWorldTransform().getOrigin()) : Vector3(0.0f);
}

Quaternion PhysicsWorld::BodyRotation(PhysicsHandle body) const
{
    const btRigidBody* b = impl_->Body(body);
    return b ? FromBt(b->getWorldTransform().getRotation()) : Identity();
}

} // namespace platform
