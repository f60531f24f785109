#include "platform/services/InputFile.h"

#include <cstdio>
#include <filesystem>

namespace platform {

const char* InputFile::KindOf(std::filesystem::file_type type)
{
    using std::filesystem::file_type;
    switch (type) {
    case file_type::directory: return "a folder";
    case file_type::fifo: return "a pipe";
    case file_type::character:
    case file_type::block: return "a device";
    case file_type::socket: return "a socket";
    default: return "not a file";
    }
}

std::uintmax_t InputFile::Check(const std::string& path, std::uintmax_t maxBytes)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (status.type() == fs::file_type::not_found)
        throw Error(path + ": cannot open the file (there is none)");
    if (ec)
        throw Error(path + ": cannot open the file (" + ec.message() + ")");
    // Opening a pipe would wait for a writer, and a device may never end.
    if (!fs::is_regular_file(status))
        throw Error(path + ": not a regular file but " + KindOf(status.type()));
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec)
        throw Error(path + ": cannot open the file (" + ec.message() + ")");
    if (size > maxBytes)
        throw Error(path + ": " + std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) +
                    " such a file may hold");
    return size;
}

std::string InputFile::Read(const std::string& path, std::uintmax_t maxBytes)
{
    const std::uintmax_t size = Check(path, maxBytes);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        throw Error(path + ": cannot open the file");
    // Read whole, in one go: a stream copy goes a character at a time, which
    // the browser build feels at start. A file that grows meanwhile is read
    // up to its checked size.
    std::string text(static_cast<std::size_t>(size), '\0');
    const std::size_t read = std::fread(text.data(), 1, text.size(), file);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
        throw Error(path + ": cannot read the file");
    text.resize(read);
    return text;
}

} // namespace platform
