#pragma once
#include <sys/types.h>
#include <string>
#include <vector>

// Another run of this game started beside this one (a balance job, a clip
// being written), its standard output, and its errors when asked, on a pipe
// whose reading end this one holds.
struct ChildProcess {
    pid_t pid = -1;
    int out = -1;

    // Throws std::runtime_error naming the program and `what` it was to be.
    static ChildProcess Start(const std::vector<std::string>& args, bool withErrors, const std::string& what);
};
