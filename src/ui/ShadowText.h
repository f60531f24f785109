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
    // Room for a caption's labels is taken with the scene, as the first use
    // may come in play (the goal word's first goal).
    ShadowText();

    // The text of the object's own label.
    const std::string& Text();
    // The same text on every label.
    void SetText(const std::string& text);

    static void Describe(platform::TypeBuilder<ShadowText>&) {}

private:
    void Collect();

    bool _initialized = false;
    std::vector<platform::Ref<platform::Text>> _texts;
    std::vector<platform::Text*> found_;  // the labels as collected
};
