#pragma once
#include <vector>
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/scene/ComponentRegistry.h"

// The tournament overview: the user's group in its first block of cells,
// the other blocks hidden, and the buttons into the tournament and back.
class TournamentPanel : public platform::Component {
public:
    void OnStart_BtnClick();
    void OnBack_BtnClick();

    static void Describe(platform::TypeBuilder<TournamentPanel>& type);

protected:
    void OnReady() override;

private:
    std::vector<platform::Ref<platform::Transform>> _groups;
};
