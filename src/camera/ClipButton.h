#pragma once
#include <string>
#include <vector>
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {
class Text;
}
class GoalReplay;

// Beside "watch the goal" on the result panels: the player's goal taken out
// of the game as a video, SAVE CLIP in the window, SHARE in the browser, as
// whoever makes the clip calls it. The panel shows it only where someone
// does (a build with the video libraries, the browser) and there is a goal.
class ClipButton : public platform::Component {
public:
    // Whoever makes clips names the button and takes its taps.
    static void Offer(std::string caption) { caption_ = std::move(caption); }
    static bool Offered() { return !OnTake.Empty() && !caption_.empty(); }
    static inline platform::Event<ClipButton&> OnTake;

    void OnTakeClip_BtnClick();
    // How it went, on the button: its caption and a line below it (where the clip went).
    void Tell(const std::string& caption, const std::string& line);
    // The goal shown again, for a clip recorded from the screen: its length
    // in real seconds, 0 when there is none to show.
    float Watch();

    static void Describe(platform::TypeBuilder<ClipButton>& t);

protected:
    void OnEnabled() override;

private:
    static inline std::string caption_;

    platform::Ref<GoalReplay> _replay;
    std::vector<platform::Ref<platform::Text>> _captions;  // a caption and its shadow
    platform::Ref<platform::Text> _note;
};
