#pragma once
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

// A text file in the data folder that a long life of play cannot grow without
// end (the log, the analytics lines): once an append would take it past its
// limit, the file becomes "<path>.1" (replacing the older one) and a fresh one
// starts, so the two together stay under twice the limit.
class BoundedFile {
public:
    static constexpr std::uintmax_t kDefaultLimit = 256 * 1024;

    explicit BoundedFile(std::string path, std::uintmax_t limitBytes = kDefaultLimit)
        : path_(std::move(path)), file_(path_), limit_(limitBytes)
    {
    }

    // Appends text; on failure returns why (empty on success).
    std::string Append(std::string_view text) { return Append({text}); }
    // Appends the parts one after the other, as one text: a log line and its
    // prefix need not be joined first.
    std::string Append(std::initializer_list<std::string_view> parts);

private:
    std::string path_;
    std::filesystem::path file_;  // made once: asking its size then allocates nothing
    std::uintmax_t limit_;
};

} // namespace platform
