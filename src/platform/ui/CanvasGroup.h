#pragma once
#include "platform/core/Component.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {

// Settings for an element and everything below it: an opacity that
// multiplies down the hierarchy, whether its buttons and dropdowns react
// (a panel that is closing turns this off), and whether its elements catch
// the pointer at all (off: the pointer passes through to what lies below).
// A disabled group has no effect.
class CanvasGroup : public Component {
public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = alpha; }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }

    // The product of the alphas of the enabled groups on the object and its parents.
    static float AlphaOf(const SceneObject& object);
    // False when an enabled group on the object or a parent is not interactable.
    static bool AllowsInteraction(const SceneObject& object);
    // False when an enabled group on the object or a parent does not block raycasts.
    static bool AllowsRaycasts(const SceneObject& object);

    static void Describe(TypeBuilder<CanvasGroup>& t);

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
};

} // namespace platform
