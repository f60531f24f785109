/*
 * Maps a non-negative id to a child's world position by wrapping round the child list: with 3
 * children, id 4 gives 4 % 3 = 1, the second.
 */
#include "game/BullitSpawnPoints.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/scene/SceneField.h"

platform::Vector3 BullitSpawnPoints::GetPoint(std::int32_t id) const
{
    const auto& children = Transform().Children();
    const auto count = static_cast<std::int32_t>(children.size());
    if (count == 0)
        platform::SceneField::Missing(*this, "a spawn point among its children");
    return children[static_cast<std::size_t>(id % count)]->Position();
}

HOCKEY_COMPONENT(BullitSpawnPoints, BullitSpawnPoints);
