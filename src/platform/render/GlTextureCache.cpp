/*
 * Keeps one GL texture per picture name, loaded through the library on the first request and
 * looked up after that. A load that throws a runtime_error is stored as a white texel under the
 * same name, so it is not tried again. Ids made through Get are deleted with the cache, while
 * Upload itself records nothing.
 */
#include "platform/render/GlTextureCache.h"

#include <stdexcept>
#include "platform/render/Bitmap.h"
#include "platform/services/Log.h"

namespace platform {

GlTextureCache::~GlTextureCache()
{
    for (auto& [name, id] : uploaded_)
        glDeleteTextures(1, &id);
}

GLuint GlTextureCache::Get(const std::string& name, Log& log)
{
    // The empty name and "White" share one entry, so plain white is uploaded once.
    const std::string key = name.empty() ? "White" : name;
    const auto found = uploaded_.find(key);
    if (found != uploaded_.end())
        return found->second;
    Bitmap bitmap;
    try {
        bitmap = library_.Load(key);
    } catch (const std::runtime_error& e) {
        log.Error(e.what());
        bitmap = Bitmap(1, 1, Color(1.0f));
    }
    return uploaded_[key] = Upload(bitmap);
}

GLuint GlTextureCache::Upload(const Bitmap& bitmap)
{
    GLuint id = 0;
    int levels = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The smaller levels are made here, not by glGenerateMipmap: a software
    // driver builds a blit program for its first one, a tenth of a second of
    // the start-up.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, bitmap.Width(), bitmap.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 bitmap.Data());
    Bitmap level;
    // The mipmap filter below needs a full chain, so halving goes on until both sides are 1; a 1
    // by 1 bitmap skips the loop.
    for (const Bitmap* above = &bitmap; above->Width() > 1 || above->Height() > 1; above = &level) {
        level = above->HalfSize();
        ++levels;
        glTexImage2D(GL_TEXTURE_2D, levels, GL_RGBA8, level.Width(), level.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     level.Data());
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

} // namespace platform
