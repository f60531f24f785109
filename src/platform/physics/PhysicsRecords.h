#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>
#include "platform/physics/PhysicsHandle.h"
#include "platform/physics/PhysicsRecord.h"

class btRigidBody;

namespace platform {

class SceneObject;

// The physics world's records in their slots: handles that read as nothing
// once their record is freed, each object's body found without a walk over
// its components, and the Bullet objects and shapes of records that left the
// world kept for the next record that needs the same: the puck leaves and
// enters the world again each time a player takes or shoots it, and that must
// not cost an allocation. The records never touch the Bullet world; taking an
// object out of it before its record goes is the world's job.
class PhysicsRecords {
public:
    PhysicsRecords();

    PhysicsRecord* Find(PhysicsHandle h);
    const PhysicsRecord* Find(PhysicsHandle h) const;
    // The Bullet body of a body record, or null.
    btRigidBody* Body(PhysicsHandle h) const;
    PhysicsHandle HandleOf(const PhysicsRecord& r) const;
    PhysicsRecord& At(PhysicsHandle h) { return records_[h.index]; }
    // The collider that a Bullet object and its part (-1: none) stand for.
    Collider* ColliderOf(const btCollisionObject* object, int part) const;
    // The Rigidbody a Bullet body stands for, or null.
    const Rigidbody* RigidbodyOf(const btCollisionObject* object) const;

    // A new record in a free slot, or in a new one.
    PhysicsHandle Allocate();
    // Empties a record that is out of the Bullet world and frees its slot.
    void Free(PhysicsHandle h);
    // Empties a record that is out of the Bullet world to be made again under
    // the same handle.
    void Renew(PhysicsRecord& r);
    // How many records there can be before the slots take new storage.
    std::size_t Capacity() const { return records_.capacity(); }

    // The body record of the object, or null.
    PhysicsRecord* BodyOf(const SceneObject& o);
    // Notes the object's body record; its entry stays while it has one, so a
    // body made again (a puck taken or shot) allocates no entry.
    void SetBodyOf(const SceneObject& o, PhysicsHandle body);
    void ForgetBodyOf(const SceneObject& o);

    // A spare shape made from the same, or a new one.
    OwnedShape Shape(const ShapeKey& key);
    // A spare Bullet object built again in its own storage, exactly as a new
    // one, or a new one; into takes it.
    template <typename T, typename... Args>
    T* Renewed(std::unique_ptr<btCollisionObject>& into, Args&&... args);

    std::vector<PhysicsRecord>::iterator begin() { return records_.begin(); }
    std::vector<PhysicsRecord>::iterator end() { return records_.end(); }

private:
    using BodyEntry = std::pair<const SceneObject*, std::uint32_t>;

    std::vector<BodyEntry>::iterator BodyEntryOf(const SceneObject& o);
    // The record's Bullet object and shapes go to the spares, as far as there
    // is room, and its lists keep their storage for the record made in it next.
    void Clear(PhysicsRecord& r);

    std::vector<PhysicsRecord> records_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<BodyEntry> bodies_;  // sorted by object

    static constexpr std::size_t kSpares = 8;
    std::vector<OwnedShape> spareShapes_;
    std::vector<std::unique_ptr<btCollisionObject>> spareBodies_, spareObjects_;
};

template <typename T, typename... Args>
T* PhysicsRecords::Renewed(std::unique_ptr<btCollisionObject>& into, Args&&... args)
{
    auto& spares = std::is_same_v<T, btCollisionObject> ? spareObjects_ : spareBodies_;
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

} // namespace platform
