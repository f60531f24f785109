/*
 * Compiles and links a vertex and a fragment body into one program and remembers its uniform
 * locations. Any failure releases the GL objects made so far and throws with the driver's log. A
 * GL context must be current throughout, since even the choice of prefix asks it.
 */
#include "platform/render/GlProgram.h"

#include <stdexcept>
#include <vector>

namespace platform {
namespace {

std::string Log(GLuint object, bool program)
{
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The extra zero byte ends the string even when the driver reports an empty log.
    std::vector<char> text(static_cast<std::size_t>(length) + 1, '\0');
    program ? glGetProgramInfoLog(object, length, nullptr, text.data())
            : glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

GLuint Compile(const std::string& name, GLenum stage, const std::string& body)
{
    // GLSL wants the version directive ahead of all other code, so the prefix goes in front.
    const std::string source = GlProgram::Prefix(!GlIsDesktop()) + body;
    const char* text = source.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // The log belongs to the shader and has to be read before the shader is deleted.
        const std::string log = Log(shader, false);
        glDeleteShader(shader);
        throw std::runtime_error("shader \"" + name + "\" (" + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                 ") does not compile: " + log);
    }
    return shader;
}

} // namespace

std::string GlProgram::Prefix(bool es)
{
    return es ? "#version 300 es\nprecision highp float;\nprecision mediump sampler2D;\n" : "#version 330 core\n";
}

GlProgram::GlProgram(const std::string& name, const std::string& vertexBody, const std::string& fragmentBody)
{
    const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexBody);
    GLuint fragment = 0;
    try {
        fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentBody);
    } catch (...) {
        // Nothing else holds the vertex shader yet, so it would leak if the fragment shader
        // failed.
        glDeleteShader(vertex);
        throw;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vertex);
    glAttachShader(id_, fragment);
    glLinkProgram(id_);
    // GL only marks attached shaders for deletion; they go when the program does.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        const std::string log = Log(id_, true);
        // The destructor does not run when a constructor throws, so the program is deleted by
        // hand.
        glDeleteProgram(id_);
        throw std::runtime_error("shader \"" + name + "\" does not link: " + log);
    }
}

GlProgram::~GlProgram() { glDeleteProgram(id_); }

GLint GlProgram::Uniform(const char* name)
{
    const auto it = uniforms_.find(name);
    if (it != uniforms_.end())
        return it->second;
    // A location of -1 is remembered too, so an unused name asks GL only once.
    return uniforms_[name] = glGetUniformLocation(id_, name);
}

} // namespace platform
