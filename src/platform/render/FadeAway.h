#pragma once
#include <vector>
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {

class MeshRenderer;

// Something seen only for a moment (a piece of a broken prop, a spilled
// coin): its renderers, its own and its descendants', fade out over the last
// _fadeTime of its _lifetime of scaled seconds, and then its object goes.
class FadeAway : public Component {
public:
    FadeAway() = default;
    FadeAway(float lifetime, float fadeTime) : _lifetime(lifetime), _fadeTime(fadeTime) {}

    // 1 while fully seen, down to 0 at the end of the life.
    float Opacity() const;

    static void Describe(TypeBuilder<FadeAway>& t);

protected:
    void OnReady() override;
    void OnFrame() override;

private:
    struct Faded {
        Ref<MeshRenderer> renderer;
        Color color;
        // Kept from frame to frame: copying into it and back reuses its entries.
        MaterialPropertyBlock block{};
    };

    float _lifetime = 2.0f;
    float _fadeTime = 0.5f;
    float age_ = 0.0f;
    std::vector<Faded> faded_;  // with the colours they started with
};

} // namespace platform
