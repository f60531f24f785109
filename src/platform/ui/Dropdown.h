#pragma once
#include <string>
#include <vector>
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"

namespace platform {

class Image;
class Text;

// One choice of a dropdown: a caption and a sprite name, either may be empty.
// Scene files write {"text": "Canada", "image": "flag_canada"}.
struct DropdownOption {
    std::string text;
    std::string image;
};

template <>
struct FieldTraits<DropdownOption> {
    static constexpr const char* kName = "{text, image}";
    static void Read(DropdownOption& out, const nlohmann::json& v, LoadContext& ctx);
};

// A button that opens a list of options and shows the chosen one in its
// caption label and caption image. A tap on the closed dropdown opens the
// list (when it can be pressed); while the list is open it takes every down:
// a tap on an option chooses it, any tap closes the list. The list hangs below
// the dropdown, one row of itemHeight canvas units per option, or above it
// when there is no room below.
class Dropdown : public PointerHandler {
public:
    const std::vector<DropdownOption>& Options() const { return _options; }
    // Both refresh the caption; clearing also selects option 0 without notice.
    void AddOptions(const std::vector<DropdownOption>& options);
    void ClearOptions();

    // The index of the chosen option; 0 when there are none.
    int Value() const { return _value; }
    // Chooses an option (clamped to the list) and refreshes the caption;
    // raises OnValueChanged when the index changes.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    // Shows the chosen option's text and sprite in the caption label and image.
    void RefreshShownValue();

    void SetInteractable(bool interactable) { _interactable = interactable; }
    // Interactable, active and enabled, and no canvas group above says otherwise.
    bool IsInteractable() const;

    void Show();
    void Hide();
    bool Expanded() const { return expanded_; }
    // Those whose list is open now, in the order they opened: pointer routing
    // looks for them at every down without searching the interface.
    static const std::vector<Dropdown*>& Open();

    ~Dropdown() override;

    // The row of option index in the open list, screen pixels.
    Rect OptionRect(int index) const;
    // The option whose row contains the position, or -1.
    int OptionAt(const Vector2& position) const;

    Event<int> OnValueChanged;

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;

    static void Describe(TypeBuilder<Dropdown>& t);

protected:
    void OnCreate() override;
    void OnDisabled() override;

private:
    int Clamped(int index) const;

    std::vector<DropdownOption> _options;
    int _value = 0;
    bool _interactable = true;
    Ref<Text> _captionText;
    Ref<Image> _captionImage;
    float _itemHeight = 40.0f;

    bool expanded_ = false;
    bool pressed_ = false;      // the current press started while it could be pressed
    int pressedOption_ = -1;    // the row under the down of the current press
};

} // namespace platform
