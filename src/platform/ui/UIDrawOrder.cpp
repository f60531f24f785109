#include "platform/ui/UIDrawOrder.h"

#include <algorithm>
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"

namespace platform {
namespace {

void AddSubtree(SceneObject& object, std::vector<SceneObject*>& out)
{
    if (!object.ActiveSelf())
        return;
    // A disabled canvas hides what it holds.
    if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas && !canvas->Enabled())
        return;
    out.push_back(&object);
    for (platform::Transform* child : object.Transform().Children())
        AddSubtree(child->Object(), out);
}

} // namespace

std::vector<SceneObject*> UIDrawOrder(Scene& scene)
{
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : scene.FindAll<Canvas>())
        if (canvas->Enabled() && canvas->IsRoot())
            canvases.push_back(canvas);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortOrder() < b->SortOrder(); });
    std::vector<SceneObject*> order;
    for (Canvas* canvas : canvases)
        AddSubtree(canvas->Object(), order);
    return order;
}

} // namespace platform
