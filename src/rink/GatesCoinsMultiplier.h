#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Template.h"
#include "platform/ui/WorldText.h"

class Gates;
class Puck;

// The bonus level's paying gates: every goal into the gates it sits on (or
// under) pays _multiplier coins to the user, twice that for a bonused puck,
// whoever shot it, and spills as many coin copies for show.
class GatesCoinsMultiplier : public platform::Component {
public:
    // Drops count coin copies around the multiplier, for the eye only.
    void SpawnCoins(int count);

    static void Describe(platform::TypeBuilder<GatesCoinsMultiplier>& t);

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    void Gates_OnPuckEnter(Puck& puck);

    platform::Ref<platform::WorldText> _text;
    platform::Template _dropCoin;
    int _multiplier = 2;
    platform::Ref<Gates> gates_;
};
