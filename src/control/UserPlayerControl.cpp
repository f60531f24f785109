#include "control/UserPlayerControl.h"

HOCKEY_COMPONENT(UserPlayerControl, UserPlayerControl);
