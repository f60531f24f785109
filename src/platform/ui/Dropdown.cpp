#include "platform/ui/Dropdown.h"

#include <algorithm>
#include <utility>
#include <nlohmann/json.hpp>
#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace platform {

void FieldTraits<DropdownOption>::Read(DropdownOption& out, const nlohmann::json& v, LoadContext& ctx)
{
    if (!v.is_object())
        ThrowExpected("{\"text\": caption, \"image\": sprite}", v);
    out = DropdownOption();
    for (const auto& [key, value] : v.items()) {
        if (key == "text")
            FieldTraits<std::string>::Read(out.text, value, ctx);
        else if (key == "image")
            FieldTraits<std::string>::Read(out.image, value, ctx);
        else
            throw FieldError("unknown key '" + key + "' in a dropdown option");
    }
}

// The loaded index may lie outside the options; this clamps it and fills the caption without
// raising OnValueChanged.
void Dropdown::OnCreate() { SetValueWithoutNotify(_value); }

// Without this, the list would still be open when the dropdown is enabled again.
void Dropdown::OnDisabled() { Hide(); }

void Dropdown::AddOptions(const std::vector<DropdownOption>& options)
{
    _options.insert(_options.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions()
{
    _options.clear();
    _value = 0;
    RefreshShownValue();
}

int Dropdown::Clamped(int index) const
{
    // With three options, 7 becomes 2 and -1 becomes 0. An empty list is handled first, as
    // std::clamp must not get an upper bound below the lower one.
    return _options.empty() ? 0 : std::clamp(index, 0, static_cast<int>(_options.size()) - 1);
}

void Dropdown::SetValue(int index)
{
    const int previous = _value;
    SetValueWithoutNotify(index);
    // Compared after clamping, so asking for 9 while the last of three options is chosen raises
    // nothing.
    if (_value != previous)
        OnValueChanged.Raise(_value);
}

void Dropdown::SetValueWithoutNotify(int index)
{
    _value = Clamped(index);
    RefreshShownValue();
}

void Dropdown::RefreshShownValue()
{
    // Without options, an empty one blanks both caption parts.
    const DropdownOption shown = _options.empty() ? DropdownOption() : _options[static_cast<std::size_t>(_value)];
    if (Text* caption = _captionText.Get())
        caption->SetContent(shown.text);
    if (Image* image = _captionImage.Get())
        image->SetSprite(shown.image);
}

bool Dropdown::IsInteractable() const
{
    return _interactable && ActiveAndEnabled() && CanvasGroup::AllowsInteraction(Object());
}

namespace {

std::vector<Dropdown*>& OpenList()
{
    static std::vector<Dropdown*> open;
    return open;
}

} // namespace

const std::vector<Dropdown*>& Dropdown::Open() { return OpenList(); }

Dropdown::~Dropdown() { Hide(); }

void Dropdown::Show()
{
    if (!ActiveAndEnabled() || expanded_)
        return;
    expanded_ = true;
    OpenList().push_back(this);
}

void Dropdown::Hide()
{
    if (!expanded_)
        return;
    expanded_ = false;
    std::vector<Dropdown*>& open = OpenList();
    open.erase(std::find(open.begin(), open.end(), this));
}

Rect Dropdown::OptionRect(int index) const
{
    const Rect own = RectTransform::ScreenRectOf(Object());
    const float row = _itemHeight * RectTransform::PixelsPerUnitOf(Object()).y;
    const float listHeight = row * static_cast<float>(_options.size());
    // Screen y grows upwards. With the bottom edge at 100 and four rows of 40 pixels, 100 - 160 is
    // negative, so the list goes above, with row 0 at its top.
    const float top = own.min.y - listHeight >= 0.0f ? own.min.y : own.Max().y + listHeight;
    return {{own.min.x, top - row * static_cast<float>(index + 1)}, {own.size.x, row}};
}

int Dropdown::OptionAt(const Vector2& position) const
{
    for (int i = 0; i < static_cast<int>(_options.size()); ++i)
        if (OptionRect(i).Contains(position))
            return i;
    return -1;
}

void Dropdown::OnPointerDown(const PointerEventData& data)
{
    pressed_ = IsInteractable();
    pressedOption_ = expanded_ ? OptionAt(data.position) : -1;
}

void Dropdown::OnPointerUp(const PointerEventData& data)
{
    const bool pressed = std::exchange(pressed_, false);
    if (expanded_) {
        const int option = OptionAt(data.position);
        // Closed before the value changes, so OnValueChanged handlers find the list already
        // hidden.
        Hide();
        if (pressed && option >= 0 && option == pressedOption_ && IsInteractable())
            SetValue(option);
        // Returning here keeps the release that closed the list from opening it again.
        return;
    }
    if (pressed && data.handlerUnder == this && IsInteractable())
        Show();
}

void Dropdown::Describe(TypeBuilder<Dropdown>& t)
{
    t.Field("_options", &Dropdown::_options)
        .Field("_value", &Dropdown::_value)
        .Field("_interactable", &Dropdown::_interactable)
        .Field("_captionText", &Dropdown::_captionText)
        .Field("_captionImage", &Dropdown::_captionImage)
        .Field("_itemHeight", &Dropdown::_itemHeight);
}

HOCKEY_COMPONENT(platform::Dropdown, Dropdown);

} // namespace platform
