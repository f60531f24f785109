#include "platform/ui/UIDrawOrder.h"

#include <cstdint>
#include <utility>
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

// The last order worked out, with what it was worked out from. Pointer
// routing asks for it at every move of the pointer, drawing every frame.
struct Cached {
    std::uint64_t scene = 0;
    std::uint64_t version = 0;
    std::vector<const Canvas*> canvases;  // in drawing order
    std::vector<int> sortOrders;
    std::vector<SceneObject*> order;

    bool Stands(const Scene& s) const
    {
        if (s.Serial() != scene || s.Version() != version)
            return false;
        for (std::size_t i = 0; i < canvases.size(); ++i)
            if (canvases[i]->SortOrder() != sortOrders[i])
                return false;
        return true;
    }
};

} // namespace

const std::vector<SceneObject*>& UIDrawOrder(Scene& scene)
{
    static Cached cached;
    if (cached.Stands(scene))
        return cached.order;
    static std::vector<Canvas*> found, canvases;
    scene.FindAll(found);
    canvases.clear();
    for (Canvas* canvas : found)
        if (canvas->Enabled() && canvas->IsRoot())
            canvases.push_back(canvas);
    // Insertion keeps equal orders in hierarchy order without the buffer a
    // stable sort would ask for; there are only a few root canvases.
    for (std::size_t i = 1; i < canvases.size(); ++i)
        for (std::size_t j = i; j > 0 && canvases[j]->SortOrder() < canvases[j - 1]->SortOrder(); --j)
            std::swap(canvases[j], canvases[j - 1]);
    cached.scene = scene.Serial();
    cached.version = scene.Version();
    cached.canvases.assign(canvases.begin(), canvases.end());
    cached.sortOrders.clear();
    cached.order.clear();
    for (Canvas* canvas : canvases) {
        cached.sortOrders.push_back(canvas->SortOrder());
        AddSubtree(canvas->Object(), cached.order);
    }
    return cached.order;
}

} // namespace platform
