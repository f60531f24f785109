#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/scene/ComponentRegistry.h"

class Player;

// The common base of the user's and the bot's controllers; the object also
// carries the Player it drives.
class PlayerControl : public platform::Component {
public:
    ::Player* Player() const { return _player.Get(); }

    static void Describe(platform::TypeBuilder<PlayerControl>&) {}

protected:
    PlayerControl() = default;
    // Subclasses call this first.
    void OnCreate() override;

    platform::Ref<::Player> _player;
};
