#pragma once
#include <cstddef>
#include <memory>
#include <string>

namespace platform {
class Bitmap;
}

// A short video file of the game's frames and sound: WebM (VP8 and Opus) or
// MP4 (H.264 and AAC) by the file's ending, at a constant frame rate, the
// sound in stereo. Throws std::runtime_error naming the file and the step
// that failed. Built only where the video libraries were found, as a module
// of its own (libhockey_clip.so) loaded when a clip is asked for: the video
// libraries bring a hundred more with them, and binding them all took more of
// a headless match's run than its frames did.
class ClipEncoder {
public:
    // Loads the module, found beside the executable, one folder up (the
    // tests') or in the installed library folder, and opens the file.
    static std::unique_ptr<ClipEncoder> Open(const std::string& file, int width, int height, int framesPerSecond,
                                             int sampleRate);

    virtual ~ClipEncoder() = default;

    // The next frame, of any size (scaled to the clip's), rows bottom up.
    virtual void AddFrame(const platform::Bitmap& frame) = 0;
    // The next stretch of mono sound at the clip's sample rate.
    virtual void AddSound(const float* samples, std::size_t count) = 0;
    // Sends what is left and closes the file.
    virtual void Finish() = 0;
};

// What the module gives the game: a new encoder, or an exception.
extern "C" ClipEncoder* HockeyOpenClip(const char* file, int width, int height, int framesPerSecond, int sampleRate);
