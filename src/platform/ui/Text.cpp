/*
 * Reads alignment names from scene data, converts a label's font size to screen pixels and
 * describes the label's fields to the component registry.
 */
#include "platform/ui/Text.h"

#include <iterator>
#include <nlohmann/json.hpp>
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

// The position in this array is the enum value, so the order must match TextAlignment;
// "MiddleCenter" at index 4 becomes the fifth enumerator.
constexpr const char* kAlignmentNames[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                           "MiddleLeft", "MiddleCenter", "MiddleRight",
                                           "LowerLeft",  "LowerCenter",  "LowerRight"};

} // namespace

void FieldTraits<TextAlignment>::Read(TextAlignment& out, const nlohmann::json& v, LoadContext&)
{
    if (v.is_string()) {
        const std::string name = v.get<std::string>();
        for (std::size_t i = 0; i < std::size(kAlignmentNames); ++i) {
            if (name == kAlignmentNames[i]) {
                out = static_cast<TextAlignment>(i);
                return;
            }
        }
    }
    // Reached both for a value that is not a string and for an unknown name; out has not been
    // touched. Names match only in exact case.
    ThrowExpected("an alignment (UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, "
                  "LowerLeft, LowerCenter or LowerRight)",
                  v);
}

// Only the vertical scale counts, so stretching an element sideways leaves its font size alone.
// Size 14 with a canvas factor of 2 and a local y scale of 0.5 gives 14 pixels.
float Text::PixelFontSize() const { return _fontSize * RectTransform::PixelsPerUnitOf(Object()).y; }

void Text::Describe(TypeBuilder<Text>& t)
{
    t.Field("_text", &Text::_text)
        .Field("_fontSize", &Text::_fontSize)
        .Field("_color", &Text::_color)
        .Field("_alignment", &Text::_alignment);
}

HOCKEY_COMPONENT(platform::Text, Text);

} // namespace platform
