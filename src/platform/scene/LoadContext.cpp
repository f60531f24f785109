/*
 * Resolves the names that field readers meet: object paths against the roots of the tree being
 * built, template names through the scene manager.
 */
#include "platform/scene/LoadContext.h"

#include "platform/core/Scene.h"
#include "platform/scene/LoadError.h"
#include "platform/scene/SceneManager.h"

namespace platform {

SceneObject& LoadContext::FindObject(const std::string& path) const
{
    if (SceneObject* found = Scene::FindPath(roots_, path))
        return *found;
    // Thrown rather than returned as null, so callers can use the reference unchecked.
    throw FieldError("no object '" + path + "' in this file");
}

Template LoadContext::FindTemplate(const std::string& name) const { return scenes_.GetTemplate(name); }

} // namespace platform
