/*
 * Registers the path base component and exposes its gizmo colour as a field.
 */
#include "path/Waypath.h"

namespace Quill::Path {

void Waypath::Describe(platform::TypeBuilder<Waypath>& t) { t.Field("_gizmosColor", &Waypath::_gizmosColor); }

} // namespace Quill::Path

HOCKEY_COMPONENT(Quill::Path::Waypath, Waypath);
