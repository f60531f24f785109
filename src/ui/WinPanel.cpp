#include "ui/WinPanel.h"

#include "game/Game.h"
#include "platform/scene/SceneField.h"
#include "platform/ui/Text.h"

HOCKEY_COMPONENT(WinPanel, WinPanel);

void WinPanel::Describe(platform::TypeBuilder<WinPanel>& type) { type.Field("_headerText", &WinPanel::_headerText); }

void WinPanel::OnReady()
{
    const Match& match = *Game::Instance()->ActiveMatch();
    platform::SceneField::Required(*this, _headerText, "_headerText")
        .SetContent(match.BotScore() < match.UserScore() ? "YOU WIN!" : "DRAW!");
}
