#include "rink/Coin.h"

#include <typeinfo>
#include <glm/geometric.hpp>
#include "path/Enumerator.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "rink/CoinPayout.h"
#include "rink/Player.h"
#include "rink/Puck.h"

namespace {
constexpr float kFlightSpeed = 20.0f;
constexpr float kTakenScale = 0.8f;
} // namespace

void Coin::OnPuckTrigger(Puck& puck)
{
    OwnerUnit* last = puck.LastOwner();
    // Exactly a player: a defender's shot leaves the coin where it lies.
    if (!last || typeid(*last) != typeid(Player))
        return;
    Player& player = static_cast<Player&>(*last);
    _targetPlayer = player;
    Take(player.Transform());
}

void Coin::Take(platform::Transform& target)
{
    if (platform::Collider* collider = GetComponent<platform::Collider>())
        collider->SetEnabled(false);
    const float time = glm::distance(Transform().Position(), target.Position()) / kFlightSpeed;
    if (!(time > 0.0f)) {
        // Already there: nothing to fly.
        EndTake();
        return;
    }
    Engine().Tweens().StartRoutine(Object(), Enumerator::BlendMove(Transform(), target, time, [this] { EndTake(); }));
    // Shrinks from its own look, flat as it lies, not toward a unit drum.
    Engine().Tweens().Scale(Transform(), Transform().LocalScale() * kTakenScale, time);
}

void Coin::EndTake()
{
    Engine().Tweens().KillAll(Transform());
    Engine().Destroy(Object());
    const Player* player = _targetPlayer.Get();
    if (player && player->ControlIdentefier() == ControlIdentefier::User)
        CoinPayout::Pay(1, "pickup");
}

HOCKEY_COMPONENT(Coin, Coin);
