#include "platform/scene/LoadContext.h"

#include "platform/core/SceneObject.h"
#include "platform/scene/LoadError.h"
#include "platform/scene/SceneManager.h"

namespace platform {

SceneObject& LoadContext::FindObject(const std::string& path) const
{
    const std::size_t slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (SceneObject* root : roots_) {
        if (root->Name() != head)
            continue;
        if (slash == std::string::npos)
            return *root;
        if (Transform* found = root->Transform().Find(path.substr(slash + 1)))
            return found->Object();
    }
    throw FieldError("no object '" + path + "' in this file");
}

Template LoadContext::FindTemplate(const std::string& name) const { return scenes_.GetTemplate(name); }

} // namespace platform
