#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/scene/ComponentRegistry.h"

class GoalWord;

// On a result panel, after its Animator: a panel that opens while the goal's
// word is still up keeps its opening clip at its first pose (unseen, its
// buttons not yet pressable) until the word has gone, so the card never
// opens over the goal moment and nothing of the moment lies over the card.
class GoalMomentWait : public platform::Component {
public:
    static void Describe(platform::TypeBuilder<GoalMomentWait>& t)
    {
        t.Field("_goalWord", &GoalMomentWait::_goalWord);
    }

protected:
    void OnEnabled() override;

private:
    platform::Ref<GoalWord> _goalWord;
};
