#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {

// The root of a screen UI: its rectangle is the whole screen, and the widgets
// below it measure positions, sizes and font sizes in canvas units, ScaleFactor()
// screen pixels each. A canvas below another canvas is part of the outer one
// (its scale, its place in the drawing order). Canvases are drawn in ascending
// sort order, equal orders in hierarchy order; later ones lie on top.
class Canvas : public Component {
public:
    // Pixels per canvas unit. With scaling to the screen, the reference
    // resolution maps onto the screen: matchWidthOrHeight 0 follows the width,
    // 1 the height, values between blend the two geometrically. Fitting inside
    // instead, the whole reference resolution fits on the screen: the width
    // rules where the screen is as tall as the reference or taller, the height
    // on a squatter screen (a tablet).
    float ScaleFactor() const;
    // The factor used when the canvas does not scale with the screen.
    void SetScaleFactor(float pixelsPerUnit) { _scaleFactor = pixelsPerUnit; }

    void SetScaleWithScreenSize(bool scale) { _scaleWithScreenSize = scale; }
    void SetReferenceResolution(const Vector2& size) { _referenceResolution = size; }
    void SetMatchWidthOrHeight(float match) { _matchWidthOrHeight = match; }
    void SetFitInside(bool fit) { _fitInside = fit; }

    int SortOrder() const { return _sortOrder; }
    void SetSortOrder(int order) { _sortOrder = order; }

    // True when no parent of the object carries a canvas.
    bool IsRoot() const;

    static void Describe(TypeBuilder<Canvas>& t);

private:
    float _scaleFactor = 1.0f;
    bool _scaleWithScreenSize = false;
    Vector2 _referenceResolution{540.0f, 960.0f};
    float _matchWidthOrHeight = 0.0f;
    bool _fitInside = false;
    int _sortOrder = 0;
};

} // namespace platform
