#pragma once
#include <cstdint>
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/scene/ComponentRegistry.h"

// Where the attacker of a shoot-out starts: the object's children, in order.
class BullitSpawnPoints : public platform::Component {
public:
    static BullitSpawnPoints* Instance() { return instance_.Get(); }
    // World position of child id modulo the number of children.
    platform::Vector3 GetPoint(std::int32_t id) const;

    static void Describe(platform::TypeBuilder<BullitSpawnPoints>&) {}

protected:
    void OnCreate() override { instance_ = this; }

private:
    static inline platform::Ref<BullitSpawnPoints> instance_;
};
