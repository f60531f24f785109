#pragma once
#include <string>
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/tween/TweenScheduler.h"

namespace platform {
class Text;
}
class ShadowText;

// The big word over the rink when something happens at a goal: "GOAL!" for
// a point of the user's, another word for a point against, and in a
// shoot-out a word of its own for the user's miss and for the bot's. It pops
// in, holds a moment and shrinks away, all on real time, so it lands in the
// goal look's slow motion as well. It sits on an object that stays active;
// _word is the caption it shows and hides.
class GoalWord : public platform::Component {
public:
    void Match_OnAnyGoal(bool byUser);
    void BullitMatch_OnUserTurnEnd(bool inGates);
    void BullitMatch_OnBotTurnEnd(bool inGates);

    static void Describe(platform::TypeBuilder<GoalWord>& t);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Show(const std::string& text, const platform::Color& color);
    void Hide();

    platform::Ref<ShadowText> _word;
    platform::Ref<platform::Text> _face;  // the caption's top label, tinted per word
    std::string _goalText = "GOAL!";
    std::string _againstText = "THEY SCORE!";
    std::string _missText = "MISSED!";
    std::string _savedText = "SAVED!";
    platform::Color _goalColor{1.0f, 0.84f, 0.2f, 1.0f};
    platform::Color _againstColor{1.0f, 0.42f, 0.36f, 1.0f};
    platform::Color _missColor{1.0f, 0.62f, 0.2f, 1.0f};
    platform::Color _savedColor{0.45f, 0.8f, 1.0f, 1.0f};
    float _hold = 0.9f;  // seconds of real time from the pop to the shrink
    platform::TweenHandle hide_;
};
