#include "rink/GatesPushTrigger.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include "platform/physics/SphereCollider.h"
#include "rink/Player.h"

void GatesPushTrigger::Describe(platform::TypeBuilder<GatesPushTrigger>& t)
{
    t.Field("_pushForce", &GatesPushTrigger::_pushForce);
}

void GatesPushTrigger::OnCreate()
{
    // The collider's own radius: the object's scale widens the trigger, not the falloff.
    if (const platform::SphereCollider* sphere = GetComponent<platform::SphereCollider>())
        _radius = sphere->Radius();
}

void GatesPushTrigger::OnPlayerTriggerEnter(Player&) {}

void GatesPushTrigger::OnPlayerTriggerStay(Player& player)
{
    if (_radius <= 0.0f)
        return;
    const platform::Vector3 away = player.Transform().Position() - Transform().Position();
    const float factor = std::clamp(1.0f - glm::dot(away, away) / (_radius * _radius), 0.0f, 1.0f);
    // A continuous force; a kinematic player (in the goal mouth) takes none.
    player.Rigidbody()->AddForce(platform::Normalized(away) * _pushForce * factor);
}

HOCKEY_COMPONENT(GatesPushTrigger, GatesPushTrigger);
