/*
 * Heads the win panel from the score of the Game's match: more user goals than bot goals, say 3 to
 * 1, give the win text, and a level score such as 2 to 2 the draw text.
 */
#include "ui/WinPanel.h"

#include "game/Game.h"
#include "platform/scene/SceneField.h"
#include "platform/ui/Text.h"

HOCKEY_COMPONENT(WinPanel, WinPanel);

void WinPanel::Describe(platform::TypeBuilder<WinPanel>& type) { type.Field("_headerText", &WinPanel::_headerText); }

void WinPanel::OnReady()
{
    const Game& game = platform::SceneField::Need(*this, Game::Instance(), "a Game in the scene");
    const Match& match = platform::SceneField::Need(*this, game.ActiveMatch(), "a match played by the Game");
    platform::SceneField::Required(*this, _headerText, "_headerText")
        .SetContent(match.BotScore() < match.UserScore() ? "YOU WIN!" : "DRAW!");
}
