/*
 * Reads the page's padding through JavaScript and passes it to the engine's input as four insets
 * in drawable pixels, asking the page again only when the drawable's size differs or enough calls
 * have gone by, since each read makes the browser work out styles and layout.
 */
#include "app/web/WebSafeArea.h"

#include <emscripten.h>
#include "platform/input/Input.h"

namespace {

// One inset (0 top, 1 right, 2 bottom, 3 left) in canvas pixels; 0 where the page has no probe.
EM_JS(double, PageSafeAreaInset, (int edge, double drawableWidth), {
    var probe = document.getElementById("safe-area");
    var canvas = Module.canvas;
    if (!probe || !canvas)
        return 0;
    var style = getComputedStyle(probe);
    var view = probe.getBoundingClientRect(); // fixed over the whole viewport
    var box = canvas.getBoundingClientRect();
    var inset = [parseFloat(style.paddingTop) - (box.top - view.top),
                 parseFloat(style.paddingRight) - (view.right - box.right),
                 parseFloat(style.paddingBottom) - (view.bottom - box.bottom),
                 parseFloat(style.paddingLeft) - (box.left - view.left)][edge];
    return box.width > 0 ? Math.max(0, inset || 0) * drawableWidth / box.width : 0;
});

constexpr int kFramesBetweenReads = 60;

} // namespace

void WebSafeArea::Update(platform::Input& input, platform::Vector2 drawable)
{
    // After a read, 59 calls with the same size return here and the 60th reads again. A different
    // size skips the count and reads at once.
    if (drawable == readFor_ && ++framesSinceRead_ < kFramesBetweenReads)
        return;
    readFor_ = drawable;
    framesSinceRead_ = 0;
    auto inset = [&](int edge) { return static_cast<float>(PageSafeAreaInset(edge, drawable.x)); };
    input.SetSafeArea({inset(0), inset(1), inset(2), inset(3)});
}
