#pragma once
#include "platform/core/Component.h"
#include "platform/scene/ComponentRegistry.h"

// The user's controller on the user's player; its presence marks that player.
class UserPlayerControl : public platform::Component {
public:
    static void Describe(platform::TypeBuilder<UserPlayerControl>&) {}
};
