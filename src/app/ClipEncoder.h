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
// that failed. Built only where the video libraries were found.
class ClipEncoder {
public:
    ClipEncoder(const std::string& file, int width, int height, int framesPerSecond, int sampleRate);
    ~ClipEncoder();
    ClipEncoder(const ClipEncoder&) = delete;
    ClipEncoder& operator=(const ClipEncoder&) = delete;

    // The next frame, of any size (scaled to the clip's), rows bottom up.
    void AddFrame(const platform::Bitmap& frame);
    // The next stretch of mono sound at the clip's sample rate.
    void AddSound(const float* samples, std::size_t count);
    // Sends what is left and closes the file.
    void Finish();

    // Whether the file name ends in .webm or .mp4.
    static bool Writes(const std::string& file);

private:
    struct Streams;
    std::unique_ptr<Streams> streams_;
};
