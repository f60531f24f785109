#include "rink/GatesCoinsMultiplier.h"

#include <string>
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/services/Random.h"
#include "rink/CoinPayout.h"
#include "rink/Gates.h"
#include "rink/Puck.h"

namespace {
constexpr float kSpill = 0.3f;
constexpr float kLowestDrop = 0.1f;
constexpr float kHighestDrop = 0.5f;
} // namespace

void GatesCoinsMultiplier::Describe(platform::TypeBuilder<GatesCoinsMultiplier>& t)
{
    t.Field("_text", &GatesCoinsMultiplier::_text)
        .Field("_dropCoin", &GatesCoinsMultiplier::_dropCoin)
        .Field("_multiplier", &GatesCoinsMultiplier::_multiplier);
}

void GatesCoinsMultiplier::OnCreate()
{
    if (platform::WorldText* label = _text.Get())
        // Appended, not "x" + a temporary: g++ 12 at -O3 takes the insert at the
        // front for an overlapping copy and warns (-Wrestrict).
        label->SetContent(std::string("x").append(std::to_string(_multiplier)));
    gates_ = Object().GetComponentInParent<Gates>();
    if (Gates* gates = gates_.Get())
        gates->OnPuckEnter.Add(this, &GatesCoinsMultiplier::Gates_OnPuckEnter);
}

void GatesCoinsMultiplier::OnDestroyed()
{
    if (Gates* gates = gates_.Get())
        gates->OnPuckEnter.Remove(this, &GatesCoinsMultiplier::Gates_OnPuckEnter);
}

// With the default multiplier of 2, a plain puck gives 2 coins and a bonused one gives 4.
void GatesCoinsMultiplier::Gates_OnPuckEnter(Puck& puck)
{
    // Raised before the puck hides, so its bonus flag still stands.
    const int count = puck.Bonused() ? _multiplier * 2 : _multiplier;
    // A multiplier of zero or less set in the scene neither pays nor spills.
    if (count <= 0)
        return;
    CoinPayout::Pay(count, "multiplier");
    SpawnCoins(count);
}

void GatesCoinsMultiplier::SpawnCoins(int count)
{
    // On a goal the payment is already made by now, so a missing template costs only the show.
    if (!_dropCoin)
        return;
    const platform::Vector3 at = Transform().Position();
    const platform::Quaternion rotation = Transform().Rotation();
    platform::Random& random = Engine().Random();
    for (int i = 0; i < count; ++i) {
        // The point's y is dropped, so the copies scatter sideways by at most 0.3 units from the
        // multiplier.
        const platform::Vector3 u = random.InsideUnitSphere();
        // A height above the ice, not above the gates.
        const float height = random.Range(kLowestDrop, kHighestDrop);
        Engine().Instantiate(_dropCoin, {at.x + kSpill * u.x, height, at.z + kSpill * u.z}, rotation);
    }
}

HOCKEY_COMPONENT(GatesCoinsMultiplier, GatesCoinsMultiplier);
