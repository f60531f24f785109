#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {
class Text;
}

namespace Tournaments {

// The tournament lose panel: both teams and the score of the lost match,
// whether or not the tournament goes on. Written when first shown.
class LosePanel : public platform::Component {
public:
    static void Describe(platform::TypeBuilder<LosePanel>& type);

protected:
    void OnReady() override;

private:
    platform::Ref<platform::Text> _team1Text;
    platform::Ref<platform::Text> _team2Text;
    platform::Ref<platform::Text> _scoreText;
};

} // namespace Tournaments
