#include "ui/ShadowText.h"

#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/services/Log.h"
#include "platform/ui/Text.h"

HOCKEY_COMPONENT(ShadowText, ShadowText);

namespace {
constexpr std::size_t kUsualLabels = 4;  // the face and its shadows
}

ShadowText::ShadowText()
{
    _texts.reserve(kUsualLabels);
    found_.reserve(kUsualLabels);
}

void ShadowText::Collect()
{
    if (_initialized)
        return;
    _initialized = true;
    Object().GetComponentsInChildren(found_);
    for (platform::Text* label : found_)
        _texts.emplace_back(label);
    // A caption of a hidden menu (the arcade menu in a tournament) collects
    // nothing, as its labels are not active; only a shown one without labels is wrong.
    if (_texts.empty() && Object().ActiveInHierarchy())
        Engine().Log().Error("ShadowText on '" + Object().Path() + "': no active Text label on the object or below it");
}

const std::string& ShadowText::Text()
{
    Collect();
    static const std::string none;
    platform::Text* first = _texts.empty() ? nullptr : _texts.front().Get();
    return first ? first->Content() : none;
}

void ShadowText::SetText(const std::string& text)
{
    Collect();
    for (const platform::Ref<platform::Text>& label : _texts)
        if (platform::Text* shown = label.Get())
            shown->SetContent(text);
}
