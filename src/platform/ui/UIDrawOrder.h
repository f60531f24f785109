#pragma once
#include <vector>

namespace platform {

class Scene;
class SceneObject;

// The active objects of the scene's enabled root canvases in the order they
// are drawn, each canvas object first: canvases by ascending sort order (equal
// orders in hierarchy order), inside a canvas parents before children and
// siblings in order; a disabled canvas inside one hides its contents. Later
// objects lie on top; the open list of a dropdown lies above them all.
// The list is worked out again only when the scene or a sort order changed;
// it stands until the next call.
const std::vector<SceneObject*>& UIDrawOrder(Scene& scene);

} // namespace platform
