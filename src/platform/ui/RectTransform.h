#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {

// A rectangle in screen pixels, origin bottom-left, y up.
struct Rect {
    Vector2 min{0.0f};
    Vector2 size{0.0f};

    Vector2 Max() const { return min + size; }
    Vector2 Center() const { return min + size * 0.5f; }
    // Edges included, so that a tap on the border of a button still counts.
    bool Contains(const Vector2& point) const
    {
        return point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x && point.y <= min.y + size.y;
    }
    // The part of this rectangle inside the other; empty (no size) where they do not meet.
    Rect Within(const Rect& other) const;
};

// The place of a UI element inside its parent's rectangle. The anchors are
// fractions of the parent rectangle; the pivot is a fraction of the element's
// own rectangle; anchoredPosition (pivot from the anchors' reference point)
// and sizeDelta (size beyond the distance between the anchors) are in canvas
// units. The parent rectangle is the parent's RectTransform, or the whole
// screen for a root canvas.
//
// An object below a canvas without a RectTransform fills its parent. The
// transform's local scale (x, y) scales the element about its pivot, and its
// children with it. Rotation leaves the layout and the pointer alone; only an
// Image is drawn turned by it, about its pivot.
class RectTransform : public Component {
public:
    Vector2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(const Vector2& v) { _anchorMin = v; }
    Vector2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(const Vector2& v) { _anchorMax = v; }
    Vector2 Pivot() const { return _pivot; }
    void SetPivot(const Vector2& v) { _pivot = v; }
    Vector2 AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(const Vector2& v) { _anchoredPosition = v; }
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(const Vector2& v) { _sizeDelta = v; }
    void SetInSafeArea(bool inSafeArea) { _inSafeArea = inSafeArea; }

    // Where the element is on the screen, in pixels.
    Rect ScreenRect() const { return ScreenRectOf(Object()); }

    // The screen rectangle of any object: its own RectTransform's, or its
    // parent's when it has none; the whole screen for a root canvas and for
    // an object that is on no canvas.
    static Rect ScreenRectOf(const SceneObject& object);
    // Screen pixels per canvas unit for the contents of the object, along x
    // and y: the canvas scale factor times the local scales down to the
    // object. 1 outside any canvas.
    static Vector2 PixelsPerUnitOf(const SceneObject& object);

    static void Describe(TypeBuilder<RectTransform>& t);

private:
    struct Layout {
        Rect rect;
        Vector2 pixelsPerUnit{1.0f};
    };
    static Layout LayoutOf(const SceneObject& object);

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition{0.0f, 0.0f};
    Vector2 _sizeDelta{100.0f, 100.0f};
    bool _inSafeArea = false;
};

} // namespace platform
