/*
 * Init records the offset, and each later step adds it to the target's current position; the mode
 * decides which of the two step hooks does so.
 */
#include "path/FollowObject.h"

void FollowObject::Describe(platform::TypeBuilder<FollowObject>& t)
{
    t.Field("_updateMode", &FollowObject::_updateMode)
        .Field("_target", &FollowObject::_target)
        .Field("_offset", &FollowObject::_offset);
}

void FollowObject::Init(platform::Transform& target, ::UpdateMode updateMode)
{
    _target = target;
    _updateMode = updateMode;
    // A follower at height 3 over a target at height 1 stores 2, so the first step causes no jump.
    _offset = Transform().Position() - target.Position();
}

void FollowObject::OnFrame()
{
    if (_updateMode != ::UpdateMode::FixedUpdate)
        Follow();
}

void FollowObject::OnPhysicsStep()
{
    if (_updateMode != ::UpdateMode::Update)
        Follow();
}

void FollowObject::Follow()
{
    // A destroyed target leaves the follower where it is.
    if (platform::Transform* target = _target.Get())
        Transform().SetPosition(target->Position() + _offset);
}

HOCKEY_COMPONENT(FollowObject, FollowObject);
