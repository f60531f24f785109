#pragma once
#include <cstdint>
#include <vector>
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {
class RectTransform;
}

// Paper confetti raining over a screen while it is shown (the champions'
// panel): small coloured pieces made on first show as children of its
// object, which spans the screen, each falling, swaying and spinning on real
// time and starting again from the top when it has left the bottom. Its own
// generator scatters them, so the game's random draws stay as they are.
class Confetti : public platform::Component {
public:
    static void Describe(platform::TypeBuilder<Confetti>& t)
    {
        t.Field("_count", &Confetti::_count).Field("_shownWith", &Confetti::_shownWith);
    }

protected:
    void OnEnabled() override;
    void OnFrame() override;

private:
    struct Piece {
        platform::Ref<platform::RectTransform> rect;
        float x = 0.0f, y = 0.0f;  // canvas units from the top left, y downward
        float fall = 0.0f, sway = 0.0f, phase = 0.0f, spin = 0.0f, turn = 0.0f;
    };

    void Make();
    void Scatter(Piece& piece, bool anywhere);
    float Unit();

    int _count = 70;
    // Pieces show only while this object is active (the champions' card); none: always.
    platform::Ref<platform::SceneObject> _shownWith;
    std::vector<Piece> pieces_;
    std::uint32_t state_ = 0x9e3779b9u;
    float time_ = 0.0f;
};
