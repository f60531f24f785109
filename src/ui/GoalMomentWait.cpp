#include "ui/GoalMomentWait.h"

#include "platform/ui/Animator.h"
#include "ui/GoalWord.h"

HOCKEY_COMPONENT(GoalMomentWait, GoalMomentWait);

void GoalMomentWait::OnEnabled()
{
    const GoalWord* word = _goalWord.Get();
    if (auto* animator = GetComponent<platform::Animator>(); animator && word)
        animator->Hold(word->SecondsLeft());
}
