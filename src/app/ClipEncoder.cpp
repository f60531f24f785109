#include "app/ClipEncoder.h"

#include <dlfcn.h>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace {

constexpr const char* kModule = "libhockey_clip.so";

// The module loaded once for the run, or an error naming where it was looked for.
void* Module()
{
    static void* module = nullptr;
    if (module)
        return module;
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
    const std::vector<std::filesystem::path> places = {self / kModule, self.parent_path() / kModule,
                                                       self.parent_path() / HOCKEY_CLIP_LIBDIR / kModule};
    std::string tried;
    for (const std::filesystem::path& place : places) {
        if ((module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL)))
            return module;
        tried += std::string("\n  ") + dlerror();
    }
    throw std::runtime_error(std::string("the video encoder ") + kModule + " could not be loaded:" + tried);
}

} // namespace

std::unique_ptr<ClipEncoder> ClipEncoder::Open(const std::string& file, int width, int height, int framesPerSecond,
                                               int sampleRate)
{
    void* open = dlsym(Module(), "HockeyOpenClip");
    if (!open)
        throw std::runtime_error(std::string(kModule) + " has no HockeyOpenClip: " + dlerror());
    return std::unique_ptr<ClipEncoder>(
        reinterpret_cast<decltype(&HockeyOpenClip)>(open)(file.c_str(), width, height, framesPerSecond, sampleRate));
}
