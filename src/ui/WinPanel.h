#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {
class Text;
}

// The arcade win panel's header: a win by score, or a draw (a lost match
// opens the lose panel instead). Written when the panel is first shown.
class WinPanel : public platform::Component {
public:
    static void Describe(platform::TypeBuilder<WinPanel>& type);

protected:
    void OnReady() override;

private:
    platform::Ref<platform::Text> _headerText;
};
