#pragma once
#include <cstdint>
#include <string>

namespace platform {

// A text file in the data folder that a long life of play cannot grow without
// end (the log, the analytics lines): once an append would take it past its
// limit, the file becomes "<path>.1" (replacing the older one) and a fresh one
// starts, so the two together stay under twice the limit.
class BoundedFile {
public:
    static constexpr std::uintmax_t kDefaultLimit = 256 * 1024;

    explicit BoundedFile(std::string path, std::uintmax_t limitBytes = kDefaultLimit)
        : path_(std::move(path)), limit_(limitBytes)
    {
    }

    // Appends text; on failure returns why (empty on success).
    std::string Append(const std::string& text);

    const std::string& Path() const { return path_; }

private:
    std::string path_;
    std::uintmax_t limit_;
};

} // namespace platform
