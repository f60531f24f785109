#include "platform/ui/ClickTarget.h"

#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/services/MessageText.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

// Every object named name, active or not, in hierarchy order.
void CollectNamed(SceneObject& object, const std::string& name, std::vector<SceneObject*>& out)
{
    // Adding the object before its children gives the hierarchy order that the choice below
    // depends on.
    if (object.Name() == name)
        out.push_back(&object);
    for (platform::Transform* child : object.Transform().Children())
        CollectNamed(child->Object(), name, out);
}

} // namespace

std::optional<Vector2> ClickTarget(Scene& scene, const std::string& objectName, std::string& why)
{
    std::vector<SceneObject*> named;
    for (SceneObject* root : scene.Roots())
        CollectNamed(*root, objectName, named);
    if (named.empty()) {
        why = "no object named \"" + Shown(objectName) + "\" in scene \"" + scene.Name() + "\"";
        return std::nullopt;
    }
    SceneObject* object = nullptr;
    for (SceneObject* candidate : named) {
        if (candidate->ActiveInHierarchy()) {
            object = candidate;
            break;
        }
    }
    if (!object) {
        why = "object \"" + named.front()->Path() + "\" is inactive";
        return std::nullopt;
    }
    const Button* button = object->GetComponent<Button>();
    if (!button) {
        why = "object \"" + object->Path() + "\" has no Button";
        return std::nullopt;
    }
    if (!button->Enabled()) {
        why = "the Button of object \"" + object->Path() + "\" is disabled";
        return std::nullopt;
    }
    bool onCanvas = false;
    for (const platform::Transform* t = &object->Transform(); t; t = t->Parent()) {
        if (const Canvas* canvas = t->Object().GetComponent<Canvas>()) {
            if (!canvas->Enabled()) {
                why = "object \"" + object->Path() + "\" is on a disabled canvas";
                return std::nullopt;
            }
            onCanvas = true;
        }
    }
    if (!onCanvas) {
        why = "object \"" + object->Path() + "\" is on no canvas";
        return std::nullopt;
    }
    why.clear();
    return RectTransform::ScreenRectOf(*object).Center();
}

} // namespace platform
