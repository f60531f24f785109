/*
 * Registers the touch probe so scene files can create it by name.
 */
#include "platform/ui/UiTestKit.h"

HOCKEY_COMPONENT(uitest::TouchProbe, UiTouchProbe);
