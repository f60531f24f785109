#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {
class Image;
class Text;
}

// The score board: the two sides' names (with their flags in a tournament;
// the flags, which are optional, hide outside one), and their scores after
// every goal of the match that was installed when the board was shown.
class ScorePanel : public platform::Component {
public:
    void Match_OnScoreUpdate();

    static void Describe(platform::TypeBuilder<ScorePanel>& type);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    platform::Ref<platform::Text> _userScoreText;
    platform::Ref<platform::Text> _botScoreText;
    platform::Ref<platform::Text> _userName;
    platform::Ref<platform::Text> _botName;
    platform::Ref<platform::Image> _userFlag;
    platform::Ref<platform::Image> _botFlag;
};
