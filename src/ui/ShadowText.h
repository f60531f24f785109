#pragma once
#include <string>
#include <vector>
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {
class Text;
}

// A caption drawn by several stacked labels (the text and its shadow
// copies) that always show the same text. The labels are the active ones of
// the object and its descendants, collected at the first use.
class ShadowText : public platform::Component {
public:
    // The text of the object's own label.
    const std::string& Text();
    // The same text on every label.
    void SetText(const std::string& text);

    static void Describe(platform::TypeBuilder<ShadowText>&) {}

private:
    void Collect();

    bool _initialized = false;
    std::vector<platform::Ref<platform::Text>> _texts;
};
