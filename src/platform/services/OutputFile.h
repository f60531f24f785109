#pragma once
#include <stdexcept>
#include <string>

namespace platform {

// A file the game writes as it plays or when it ends (a session recording, a
// body trace, a report): a new file or a regular one. A pipe would hold the
// game until something reads it, and a folder or a device is no place for
// one, so each is refused with one line before anything is written.
class OutputFile {
public:
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // Throws Error, "PATH: cannot write WHAT: not a regular file but a pipe",
    // unless path is free or a regular file (after links).
    static void Check(const std::string& path, const std::string& what);
};

} // namespace platform
