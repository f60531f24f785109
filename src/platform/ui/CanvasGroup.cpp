/*
 * Combines the enabled groups on an object and its ancestors by walking up to the root on each
 * call, so a changed setting counts at the next query.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/SceneObject.h"

namespace platform {
namespace {

// Whether every enabled group on the object and its parents passes the test.
template <typename Test>
bool AllGroups(const SceneObject& object, Test test)
{
    // A single refusal anywhere on the path decides; a group nearer to the object can't lift one
    // from above. With no enabled group the test passes.
    for (const platform::Transform* t = &object.Transform(); t; t = t->Parent())
        for (const CanvasGroup* group : t->Object().GetComponents<CanvasGroup>())
            if (group->Enabled() && !test(*group))
                return false;
    return true;
}

} // namespace

float CanvasGroup::AlphaOf(const SceneObject& object)
{
    // Starts at 1, so an object without groups is opaque. Alphas of 0.5 on a panel and 0.8 on its
    // child give 0.4 for the child.
    float alpha = 1.0f;
    for (const platform::Transform* t = &object.Transform(); t; t = t->Parent())
        for (const CanvasGroup* group : t->Object().GetComponents<CanvasGroup>())
            if (group->Enabled())
                alpha *= group->_alpha;
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object)
{
    return AllGroups(object, [](const CanvasGroup& g) { return g._interactable; });
}

bool CanvasGroup::AllowsRaycasts(const SceneObject& object)
{
    return AllGroups(object, [](const CanvasGroup& g) { return g._blocksRaycasts; });
}

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& t)
{
    t.Field("_alpha", &CanvasGroup::_alpha)
        .Field("_interactable", &CanvasGroup::_interactable)
        .Field("_blocksRaycasts", &CanvasGroup::_blocksRaycasts);
}

HOCKEY_COMPONENT(platform::CanvasGroup, CanvasGroup);

} // namespace platform
