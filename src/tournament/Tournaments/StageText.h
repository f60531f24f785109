#pragma once
#include "platform/core/Component.h"
#include "platform/scene/ComponentRegistry.h"

namespace Tournaments {

// The title of the coming tournament match on the caption of its own
// object: the group stage's title, or in the playoff the title for the
// number of matches left to the trophy, this one included (1 is the final).
class StageText : public platform::Component {
public:
    static void Describe(platform::TypeBuilder<StageText>&) {}

protected:
    void OnReady() override;
};

} // namespace Tournaments
