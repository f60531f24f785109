#pragma once
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace platform {

// A file the game reads as it is handed to it (a scene, a template, a script,
// a session, a font, an image): only a regular file of a bounded size, so
// that a folder, a pipe or a device in its place is refused with one line
// instead of blocking the game or filling its memory.
class InputFile {
public:
    // The reason a file cannot be read, with its path.
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // Throws Error unless path names a regular file (after links) of at most
    // maxBytes; returns its size.
    static std::uintmax_t Check(const std::string& path, std::uintmax_t maxBytes);
    // The whole file, checked as above.
    static std::string Read(const std::string& path, std::uintmax_t maxBytes);
    // What stands at a path that is no regular file, for a message: "a pipe".
    static const char* KindOf(std::filesystem::file_type type);
};

} // namespace platform
