#include "platform/services/BoundedFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace platform {

std::string BoundedFile::Append(const std::string& text)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path_, ec);
    if (!ec && size > 0 && size + text.size() > limit_) {
        fs::rename(path_, path_ + ".1", ec);
        if (ec)
            return "cannot set " + path_ + " aside: " + ec.message();
    }
    // errno says why; a stream error that left it unset still counts as a failure.
    const auto lastError = [] { return errno != 0 ? errno : EIO; };
    errno = 0;
    int error = 0;
    if (std::FILE* file = std::fopen(path_.c_str(), "ab")) {
        if (std::fwrite(text.data(), 1, text.size(), file) != text.size() || std::fflush(file) != 0)
            error = lastError();
        if (std::fclose(file) != 0 && error == 0)
            error = lastError();
    } else {
        error = lastError();
    }
    return error == 0 ? std::string() : std::strerror(error);
}

} // namespace platform
