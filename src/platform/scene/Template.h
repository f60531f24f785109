#pragma once
#include <memory>

namespace platform {

// A prefab: the description of one object tree (platform/scene/TemplateData.h),
// copied into the active scene by Engine::Instantiate.
struct TemplateData;

using Template = std::shared_ptr<const TemplateData>;

} // namespace platform
