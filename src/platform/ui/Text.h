#pragma once
#include <string>
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {

// Where a label sits in its rectangle. Scene files write the names
// ("MiddleCenter").
enum class TextAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

template <>
struct FieldTraits<TextAlignment> {
    static constexpr const char* kName = "alignment name";
    static void Read(TextAlignment& out, const nlohmann::json& v, LoadContext& ctx);
};

// A label on the screen, laid out in its element's rectangle. The font size is
// in canvas units; bold labels (headings, numbers) are drawn in the bold
// face. Text labels never catch the pointer.
class Text : public Component {
public:
    const std::string& Content() const { return _text; }
    void SetContent(std::string text) { _text = std::move(text); }
    void SetFontSize(float size) { _fontSize = size; }
    // The font size in screen pixels, for drawing.
    float PixelFontSize() const;
    platform::Color Color() const { return _color; }
    void SetColor(const platform::Color& color) { _color = color; }
    bool Bold() const { return _bold; }
    TextAlignment Alignment() const { return _alignment; }

    static void Describe(TypeBuilder<Text>& t);

private:
    std::string _text;
    float _fontSize = 14.0f;
    platform::Color _color{0.2f, 0.2f, 0.2f, 1.0f};
    TextAlignment _alignment = TextAlignment::MiddleCenter;
    bool _bold = false;
};

} // namespace platform
