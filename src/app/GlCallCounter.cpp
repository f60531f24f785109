#include "app/GlCallCounter.h"

#include <type_traits>
#include <SDL.h>
#include "platform/render/Gl.h"

namespace {

GlCallCounter::Counts counted;

#ifndef __EMSCRIPTEN__

std::int64_t TrianglesOf(GLenum mode, GLsizei vertices)
{
    switch (mode) {
    case GL_TRIANGLES: return vertices / 3;
    case GL_TRIANGLE_STRIP:
    case GL_TRIANGLE_FAN: return vertices > 2 ? vertices - 2 : 0;
    default: return 0;
    }
}

void CountElements(GLenum mode, GLsizei vertices, GLenum, const void*)
{
    ++counted.drawCalls;
    counted.triangles += TrianglesOf(mode, vertices);
}

void CountArrays(GLenum mode, GLint, GLsizei vertices)
{
    ++counted.drawCalls;
    counted.triangles += TrianglesOf(mode, vertices);
}

// Stands in for one GL entry point (the library's pointer Slot) and counts
// each call, by Count for a draw, as a state change otherwise, before
// handing it to the driver's function of that name. (The library's own first
// pointer resolves the entry point and calls through the slot again, so it
// cannot be the one handed on.)
template <auto Slot, auto Count = nullptr>
struct Hook;

template <typename... Args, void (**Slot)(Args...), auto Count>
struct Hook<Slot, Count> {
    static inline void (*driver)(Args...) = nullptr;

    static void Install(const char* name)
    {
        if (*Slot == &Call)
            return;
        driver = reinterpret_cast<void (*)(Args...)>(SDL_GL_GetProcAddress(name));
        if (driver)
            *Slot = &Call;
    }

    static void Call(Args... args)
    {
        if constexpr (std::is_null_pointer_v<decltype(Count)>)
            ++counted.stateChanges;
        else
            Count(args...);
        driver(args...);
    }
};

#endif

} // namespace

void GlCallCounter::Install()
{
#ifndef __EMSCRIPTEN__
    Hook<&epoxy_glDrawElements, &CountElements>::Install("glDrawElements");
    Hook<&epoxy_glDrawArrays, &CountArrays>::Install("glDrawArrays");
    Hook<&epoxy_glUseProgram>::Install("glUseProgram");
    Hook<&epoxy_glBindTexture>::Install("glBindTexture");
    Hook<&epoxy_glActiveTexture>::Install("glActiveTexture");
    Hook<&epoxy_glBindVertexArray>::Install("glBindVertexArray");
    Hook<&epoxy_glBindBuffer>::Install("glBindBuffer");
    Hook<&epoxy_glBindFramebuffer>::Install("glBindFramebuffer");
    Hook<&epoxy_glEnable>::Install("glEnable");
    Hook<&epoxy_glDisable>::Install("glDisable");
    Hook<&epoxy_glBlendFunc>::Install("glBlendFunc");
    Hook<&epoxy_glDepthMask>::Install("glDepthMask");
    Hook<&epoxy_glDepthFunc>::Install("glDepthFunc");
    Hook<&epoxy_glFrontFace>::Install("glFrontFace");
    Hook<&epoxy_glPolygonOffset>::Install("glPolygonOffset");
#endif
}

GlCallCounter::Counts GlCallCounter::Take()
{
    const Counts taken = counted;
    counted = {};
    return taken;
}
