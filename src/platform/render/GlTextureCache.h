#pragma once
#include <map>
#include <string>
#include "platform/render/Gl.h"
#include "platform/render/TextureLibrary.h"

namespace platform {

class Bitmap;
class Log;

// The GL textures of the scene's and the screens' pictures, uploaded on first
// use and kept until the renderer goes. Needs the GL context to be current.
class GlTextureCache {
public:
    explicit GlTextureCache(const std::string& assetsDir) : library_(assetsDir) {}
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // An empty name is plain white; a texture that cannot be loaded is said
    // once in the log and then draws plain white.
    GLuint Get(const std::string& name, Log& log);
    TextureLibrary& Library() { return library_; }

    // A mipmapped, edge-clamped texture of the bitmap; the caller frees it.
    static GLuint Upload(const Bitmap& bitmap);

private:
    TextureLibrary library_;
    std::map<std::string, GLuint> uploaded_;
};

} // namespace platform
