#include "platform/physics/PhysicsRecords.h"

#include <algorithm>
#include <functional>
#include <btBulletDynamicsCommon.h>
#include "platform/physics/BulletShape.h"

namespace platform {

PhysicsRecords::PhysicsRecords()
{
    spareShapes_.reserve(kSpares);
    spareBodies_.reserve(kSpares);
    spareObjects_.reserve(kSpares);
}

PhysicsRecord* PhysicsRecords::Find(PhysicsHandle h)
{
    if (!h || h.index >= records_.size())
        return nullptr;
    PhysicsRecord& r = records_[h.index];
    return r.used && r.generation == h.generation ? &r : nullptr;
}

const PhysicsRecord* PhysicsRecords::Find(PhysicsHandle h) const { return const_cast<PhysicsRecords*>(this)->Find(h); }

btRigidBody* PhysicsRecords::Body(PhysicsHandle h) const
{
    const PhysicsRecord* r = Find(h);
    return r && r->kind == PhysicsRecord::Kind::Body ? static_cast<btRigidBody*>(r->object.get()) : nullptr;
}

PhysicsHandle PhysicsRecords::HandleOf(const PhysicsRecord& r) const
{
    return {static_cast<std::uint32_t>(&r - records_.data()), r.generation};
}

const Rigidbody* PhysicsRecords::RigidbodyOf(const btCollisionObject* object) const
{
    const int index = object->getUserIndex();
    if (index < 0 || static_cast<std::size_t>(index) >= records_.size())
        return nullptr;
    const PhysicsRecord& r = records_[static_cast<std::size_t>(index)];
    return r.used && r.kind == PhysicsRecord::Kind::Body ? r.body.Get() : nullptr;
}

Collider* PhysicsRecords::ColliderOf(const btCollisionObject* object, int part) const
{
    const int index = object->getUserIndex();
    if (index < 0 || static_cast<std::size_t>(index) >= records_.size())
        return nullptr;
    const PhysicsRecord& r = records_[static_cast<std::size_t>(index)];
    if (!r.used || r.colliders.empty())
        return nullptr;
    if (r.colliders.size() == 1)
        return r.colliders[0];
    return part >= 0 && static_cast<std::size_t>(part) < r.colliders.size() ? r.colliders[part] : nullptr;
}

PhysicsHandle PhysicsRecords::Allocate()
{
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(records_.size());
        records_.emplace_back();
        // No more slots come free than there are records: with room for them
        // all, play allocates nothing there.
        freeSlots_.reserve(records_.capacity());
    }
    records_[index].used = true;
    return {index, records_[index].generation};
}

void PhysicsRecords::Free(PhysicsHandle h)
{
    PhysicsRecord& r = records_[h.index];
    const std::uint32_t generation = r.generation + 1;
    Clear(r);
    r.generation = generation == 0 ? 1 : generation;
    freeSlots_.push_back(h.index);
}

void PhysicsRecords::Renew(PhysicsRecord& r)
{
    const std::uint32_t generation = r.generation;
    Clear(r);
    r.generation = generation;
    r.used = true;
}

void PhysicsRecords::Clear(PhysicsRecord& r)
{
    auto& objects = r.kind == PhysicsRecord::Kind::Body ? spareBodies_ : spareObjects_;
    if (objects.size() < kSpares)
        objects.push_back(std::move(r.object));
    for (OwnedShape& shape : r.shapes)
        if (!shape.compound && spareShapes_.size() < kSpares)
            spareShapes_.push_back(std::move(shape));
    std::vector<Collider*> colliders = std::move(r.colliders);
    std::vector<OwnedShape> shapes = std::move(r.shapes);
    r = PhysicsRecord{};
    colliders.clear();
    shapes.clear();
    r.colliders = std::move(colliders);
    r.shapes = std::move(shapes);
}

std::vector<PhysicsRecords::BodyEntry>::iterator PhysicsRecords::BodyEntryOf(const SceneObject& o)
{
    return std::lower_bound(bodies_.begin(), bodies_.end(), &o, [](const BodyEntry& e, const SceneObject* key) {
        return std::less<const SceneObject*>()(e.first, key);
    });
}

PhysicsRecord* PhysicsRecords::BodyOf(const SceneObject& o)
{
    const auto it = BodyEntryOf(o);
    if (it == bodies_.end() || it->first != &o)
        return nullptr;
    PhysicsRecord& r = records_[it->second];
    return r.used && r.kind == PhysicsRecord::Kind::Body && r.owner.Get() == &o ? &r : nullptr;
}

void PhysicsRecords::SetBodyOf(const SceneObject& o, PhysicsHandle body)
{
    const auto entry = BodyEntryOf(o);
    if (entry != bodies_.end() && entry->first == &o)
        entry->second = body.index;
    else
        bodies_.insert(entry, {&o, body.index});
}

void PhysicsRecords::ForgetBodyOf(const SceneObject& o)
{
    if (const auto entry = BodyEntryOf(o); entry != bodies_.end() && entry->first == &o)
        bodies_.erase(entry);
}

OwnedShape PhysicsRecords::Shape(const ShapeKey& key)
{
    for (auto it = spareShapes_.begin(); it != spareShapes_.end(); ++it)
        if (it->key == key) {
            OwnedShape shape = std::move(*it);
            *it = std::move(spareShapes_.back());
            spareShapes_.pop_back();
            return shape;
        }
    OwnedShape shape{key, false, nullptr};
    if (key.empty)
        shape.bullet = std::make_unique<btEmptyShape>();
    else
        shape.bullet = MakeBulletShape(key.shape, key.scale);
    return shape;
}

} // namespace platform
