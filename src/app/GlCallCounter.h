#pragma once
#include <cstdint>

// Counts what the renderer asks of the GL driver, for --stats: draw calls,
// state changes (binding a program, texture, vertex array, buffer or frame
// buffer, choosing the texture unit, and switching blending, depth, culling
// or the polygon offset) and triangles drawn. It counts calls as they reach
// the driver, a repeated setting too, as a phone's driver would be handed
// them. Installed over the GL entry points of the desktop build (the
// browser's calls go straight to WebGL, and its page has no --stats: there it
// counts nothing); one GL context per process.
class GlCallCounter {
public:
    struct Counts {
        std::int64_t drawCalls = 0;
        std::int64_t stateChanges = 0;
        std::int64_t triangles = 0;
    };

    // From here on every call counts; a second install changes nothing.
    static void Install();
    // What was counted since the last call (or the install).
    static Counts Take();
};
