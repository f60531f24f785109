#include "ui/GoalWord.h"

#include "game/BullitMatch.h"
#include "game/Match.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneField.h"
#include "platform/ui/Text.h"
#include "ui/ShadowText.h"

HOCKEY_COMPONENT(GoalWord, GoalWord);

namespace {
// The scale the pop starts from, then the seconds the pop and the shrink take.
constexpr float kPopFrom = 0.3f, kPop = 0.18f, kShrink = 0.15f;
}

void GoalWord::Describe(platform::TypeBuilder<GoalWord>& t)
{
    t.Field("_word", &GoalWord::_word)
        .Field("_face", &GoalWord::_face)
        .Field("_goalText", &GoalWord::_goalText)
        .Field("_againstText", &GoalWord::_againstText)
        .Field("_missText", &GoalWord::_missText)
        .Field("_savedText", &GoalWord::_savedText)
        .Field("_goalColor", &GoalWord::_goalColor)
        .Field("_againstColor", &GoalWord::_againstColor)
        .Field("_missColor", &GoalWord::_missColor)
        .Field("_savedColor", &GoalWord::_savedColor)
        .Field("_hold", &GoalWord::_hold);
}

void GoalWord::OnEnabled()
{
    Match::OnAnyGoal.Add(this, &GoalWord::Match_OnAnyGoal);
    BullitMatch::OnUserTurnEnd.Add(this, &GoalWord::BullitMatch_OnUserTurnEnd);
    BullitMatch::OnBotTurnEnd.Add(this, &GoalWord::BullitMatch_OnBotTurnEnd);
}

void GoalWord::OnDisabled()
{
    Match::OnAnyGoal.Remove(this, &GoalWord::Match_OnAnyGoal);
    BullitMatch::OnUserTurnEnd.Remove(this, &GoalWord::BullitMatch_OnUserTurnEnd);
    BullitMatch::OnBotTurnEnd.Remove(this, &GoalWord::BullitMatch_OnBotTurnEnd);
}

void GoalWord::Match_OnAnyGoal(bool byUser)
{
    Show(byUser ? _goalText : _againstText, byUser ? _goalColor : _againstColor);
}

// A shoot-out's goals come as points; only its misses need words of their own.
void GoalWord::BullitMatch_OnUserTurnEnd(bool inGates)
{
    if (!inGates)
        Show(_missText, _missColor);
}

void GoalWord::BullitMatch_OnBotTurnEnd(bool inGates)
{
    if (!inGates)
        Show(_savedText, _savedColor);
}

void GoalWord::Show(const std::string& text, const platform::Color& color)
{
    ShadowText& word = platform::SceneField::Required(*this, _word, "_word");
    platform::Transform& t = word.Transform();
    platform::TweenScheduler& tweens = Engine().Tweens();
    // Both the running scale tween and the pending hide must go first. With a hold of 0.9 s, a
    // second goal 0.5 s after the first would otherwise have its word shrunk after only 0.4 s.
    tweens.KillAll(t);
    tweens.Kill(hide_);
    word.Object().SetActive(true);
    word.SetText(text);
    // Only the face is tinted, so the other labels keep their own colour; without a face the word
    // still shows.
    if (platform::Text* face = _face.Get())
        face->SetColor(color);
    t.SetLocalScale(platform::Vector3(kPopFrom, kPopFrom, 1.0f));
    tweens.Scale(t, platform::Vector3(1.0f), kPop, platform::TweenClock::Unscaled, platform::Ease::OutCubic);
    // The hold counts from the start of the pop, so 0.9 s leaves 0.72 s at full size after the
    // 0.18 s of growing.
    hide_ = tweens.DelayedCall(Object(), _hold, [this] { Hide(); }, platform::TweenClock::Unscaled);
}

void GoalWord::Hide()
{
    ShadowText* word = _word.Get();
    if (!word)
        return;
    platform::SceneObject& shown = word->Object();
    // The object is switched off only when the shrink ends, as doing it now would cut the
    // animation short.
    Engine().Tweens().Scale(word->Transform(), platform::Vector3(0.0f, 0.0f, 1.0f), kShrink,
                            platform::TweenClock::Unscaled, platform::Ease::InQuad,
                            [&shown] { shown.SetActive(false); });
}
