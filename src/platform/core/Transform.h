#pragma once
#include <cstdint>
#include <string_view>
#include <vector>
#include <glm/mat4x4.hpp>
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace platform {

class SceneObject;

// Position, rotation and scale of a scene object, local to its parent, with
// its children in order.
class Transform {
public:
    explicit Transform(SceneObject& object) : object_(&object) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Object() const { return *object_; }
    const LifeToken& Life() const;

    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p)
    {
        localPosition_ = p;
        Touch();
    }
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q)
    {
        localRotation_ = glm::normalize(q);
        Touch();
    }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s)
    {
        localScale_ = s;
        Touch();
    }

    // The local position and rotation bit for bit, and back: what borrows an
    // object for a picture puts it back as it was, not a rounding away.
    struct LocalPose {
        Vector3 position;
        Quaternion rotation;
    };
    LocalPose Local() const { return {localPosition_, localRotation_}; }
    void Restore(const LocalPose& pose)
    {
        localPosition_ = pose.position;
        localRotation_ = pose.rotation;
        Touch();
    }

    Vector3 Position() const;
    void SetPosition(const Vector3& p);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& q);
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Euler(degrees)); }
    Vector3 LossyScale() const;

    Vector3 Forward() const { return Rotation() * kForward; }
    Vector3 Right() const { return Rotation() * kRight; }
    Vector3 Up() const { return Rotation() * kUp; }

    glm::mat4 LocalToWorld() const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 InverseTransformDirection(const Vector3& world) const;

    Transform* Parent() const { return parent_; }
    // keepWorld keeps the world position and rotation, else the local ones.
    void SetParent(Transform* parent, bool keepWorld = true);
    const std::vector<Transform*>& Children() const { return children_; }
    std::size_t ChildCount() const { return children_.size(); }
    // Room for count children in all, so that taking one on in play costs no
    // allocation (a unit's carrying point and the puck).
    void ReserveChildren(std::size_t count) { children_.reserve(count); }
    Transform* Child(std::size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    // A child by a slash-separated path of names ("Arc/Left"), or null.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;

    // Counts the changes of local poses and parents of every transform (the
    // game has no threads); each transform keeps the count at its last
    // change, so whoever keeps a world pose can tell that it still stands
    // when no transform up the chain changed after it was taken.
    static std::uint64_t Changes() { return changes_; }
    std::uint64_t ChangedAt() const { return changedAt_; }

private:
    friend class Scene;
    void DetachChild(Transform* child);
    void Touch() { changedAt_ = ++changes_; }
    // Whether this transform or one up its chain changed after the count at.
    bool ChainChangedAfter(std::uint64_t at) const;

    static inline std::uint64_t changes_ = 0;

    SceneObject* object_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{0.0f};
    Quaternion localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 localScale_{1.0f};
    std::uint64_t changedAt_ = 0;
    // The world matrix and rotation as last worked out, with Changes() then
    // (0: not yet): asked for many times a frame and only worked out again
    // when something up the chain moved.
    mutable glm::mat4 world_{1.0f};
    mutable std::uint64_t worldAt_ = 0;
    mutable Quaternion rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable std::uint64_t rotationAt_ = 0;
};

} // namespace platform
