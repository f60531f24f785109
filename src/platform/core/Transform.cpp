#include "platform/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include "platform/core/Scene.h"

namespace platform {

const LifeToken& Transform::Life() const { return object_->Life(); }

Vector3 Transform::Position() const
{
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& p)
{
    // A parent at x = 10 with scale 2 and no rotation turns world x = 14 into local x = 2.
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    Touch();
}

Quaternion Transform::Rotation() const
{
    if (!parent_)
        return localRotation_;
    if (rotationAt_ == 0 || ChainChangedAfter(rotationAt_)) {
        rotation_ = glm::normalize(parent_->Rotation() * localRotation_);
        rotationAt_ = changes_;
    }
    return rotation_;
}

void Transform::SetRotation(const Quaternion& q)
{
    const Quaternion world = glm::normalize(q);
    // World is parent times local, so the parent's inverse goes on the left.
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->Rotation()) * world) : world;
    Touch();
}

Vector3 Transform::LossyScale() const
{
    // Multiplied axis by axis, so rotations between the levels play no part.
    return parent_ ? parent_->LossyScale() * localScale_ : localScale_;
}

glm::mat4 Transform::LocalToWorld() const
{
    if (worldAt_ != 0 && !ChainChangedAfter(worldAt_))
        return world_;
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.0f), localScale_);
    world_ = parent_ ? parent_->LocalToWorld() * local : local;
    worldAt_ = changes_;
    return world_;
}

bool Transform::ChainChangedAfter(std::uint64_t at) const
{
    for (const Transform* t = this; t; t = t->parent_)
        if (t->changedAt_ > at)
            return true;
    return false;
}

Vector3 Transform::TransformPoint(const Vector3& local) const
{
    return Vector3(LocalToWorld() * glm::vec4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const
{
    return Vector3(glm::inverse(LocalToWorld()) * glm::vec4(world, 1.0f));
}

Vector3 Transform::InverseTransformDirection(const Vector3& world) const
{
    return glm::inverse(Rotation()) * world;
}

void Transform::SetParent(Transform* parent, bool keepWorld)
{
    // A transform without children heads no chain the new parent could be in.
    if (parent == parent_ || parent == this || (parent && !children_.empty() && parent->IsChildOf(*this)))
        return;
    // The world pose costs a walk up the old parents; only a move that keeps it needs it.
    const Vector3 position = keepWorld ? Position() : Vector3(0.0f);
    const Quaternion rotation = keepWorld ? Rotation() : Identity();
    const Vector3 scale = keepWorld ? LossyScale() : Vector3(1.0f);
    const bool wasActive = object_->ActiveInHierarchy();
    Transform* old = parent_;
    if (parent_)
        parent_->DetachChild(this);
    parent_ = parent;
    Touch();
    if (parent_)
        parent_->children_.push_back(this);
    object_->UpdateActiveInHierarchy();
    object_->Scene().ParentChanged(*object_, old);
    if (keepWorld) {
        SetPosition(position);
        SetRotation(rotation);
        const Vector3 parentScale = parent_ ? parent_->LossyScale() : Vector3(1.0f);
        localScale_ = scale / glm::max(parentScale, Vector3(1e-6f));
        Touch();
    }
    // Last, so a body that comes back joins the world where it now stands.
    object_->AnnounceActive(wasActive);
}

void Transform::DetachChild(Transform* child)
{
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

Transform* Transform::Find(std::string_view path) const
{
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->Object().Name() != head)
            continue;
        if (slash == std::string_view::npos)
            return child;
        // Names may repeat: when this child lacks the rest of the path, the next one of the same
        // name is tried.
        if (Transform* found = child->Find(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const
{
    // Starts at this, so a transform counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor)
            return true;
    return false;
}

} // namespace platform
