#pragma once
#include <map>
#include <string>
#include "platform/render/Gl.h"

namespace platform {

// A linked GL shader program from two GLSL ES 3.00 bodies, written without a
// version line so that one text serves desktop GL 3.3 core and GL ES 3.0.
class GlProgram {
public:
    // Throws std::runtime_error with the compiler's log and the program's name.
    GlProgram(const std::string& name, const std::string& vertexBody, const std::string& fragmentBody);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // What goes before a body: the version line of the context's GL, and the
    // default float precision that ES needs.
    static std::string Prefix(bool es);

    void Use() const { glUseProgram(id_); }
    // -1 for a uniform the program does not use (GL ignores it).
    GLint Uniform(const char* name);

private:
    GLuint id_ = 0;
    std::map<std::string, GLint, std::less<>> uniforms_;  // looked up without a string made per call
};

} // namespace platform
