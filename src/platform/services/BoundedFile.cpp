/*
 * Appends text to a file, first renaming the file if the text would take it past the limit, and
 * returns the reason for a failure as text.
 */
#include "platform/services/BoundedFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace platform {

std::string BoundedFile::Append(std::initializer_list<std::string_view> parts)
{
    namespace fs = std::filesystem;
    std::size_t length = 0;
    for (const std::string_view part : parts)
        length += part.size();
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file_, ec);
    // An exact fit still goes in: with the default limit, 262000 bytes and 144 more make 262144. A
    // missing or empty file is not set aside, so one oversized text is written whole.
    if (!ec && size > 0 && size + length > limit_) {
        fs::rename(path_, path_ + ".1", ec);
        if (ec)
            return "cannot set " + path_ + " aside: " + ec.message();
    }
    // errno says why; a stream error that left it unset still counts as a failure.
    const auto lastError = [] { return errno != 0 ? errno : EIO; };
    errno = 0;
    int error = 0;
    if (std::FILE* file = std::fopen(path_.c_str(), "ab")) {
        for (const std::string_view part : parts)
            if (error == 0 && std::fwrite(part.data(), 1, part.size(), file) != part.size())
                error = lastError();
        if (error == 0 && std::fflush(file) != 0)
            error = lastError();
        // Closed even after an error, and the first error is the one kept.
        if (std::fclose(file) != 0 && error == 0)
            error = lastError();
    } else {
        error = lastError();
    }
    return error == 0 ? std::string() : std::strerror(error);
}

} // namespace platform
