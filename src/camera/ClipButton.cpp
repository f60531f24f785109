#include "camera/ClipButton.h"

#include "camera/GoalReplay.h"
#include "platform/ui/Text.h"

HOCKEY_COMPONENT(ClipButton, ClipButton);

void ClipButton::Describe(platform::TypeBuilder<ClipButton>& t)
{
    t.Field("_replay", &ClipButton::_replay);
    t.Field("_captions", &ClipButton::_captions);
    t.Field("_note", &ClipButton::_note);
    t.Method("OnTakeClip_BtnClick", &ClipButton::OnTakeClip_BtnClick);
}

// Each panel shown afresh offers the newest goal.
void ClipButton::OnEnabled() { Tell(caption_, ""); }

void ClipButton::OnTakeClip_BtnClick() { OnTake.Raise(*this); }

void ClipButton::Tell(const std::string& caption, const std::string& line)
{
    for (const auto& text : _captions)
        if (platform::Text* label = text.Get())
            label->SetContent(caption);
    if (platform::Text* note = _note.Get())
        note->SetContent(line);
}

float ClipButton::Watch()
{
    GoalReplay* replay = _replay.Get();
    if (!replay || !replay->HasGoal() || replay->Playing())
        return 0.0f;
    replay->OnWatchGoal_BtnClick();
    return replay->Playing() ? replay->Length() : 0.0f;
}
