#include "platform/physics/BroadphaseGroup.h"

namespace platform {

int MaskOf(int group)
{
    switch (group) {
    case kDynamic: return kDynamic | kKinematic | kStatic | kGround | kStaticTrigger | kBodyTrigger | kRay;
    case kKinematic: return kDynamic | kStaticTrigger | kBodyTrigger | kRay;
    case kStatic:
    case kGround: return kDynamic | kDebris | kBodyTrigger | kRay;
    case kDebris: return kStatic | kGround;
    case kStaticTrigger: return kDynamic | kKinematic | kBodyTrigger | kRay;
    case kBodyTrigger: return kDynamic | kKinematic | kStatic | kGround | kStaticTrigger | kBodyTrigger | kRay;
    default: return 0;
    }
}

} // namespace platform
