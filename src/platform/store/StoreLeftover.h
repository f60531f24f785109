#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// Tells whether a write-ahead log or a rollback journal found beside the
// store's file is the store's own. SQLite applies any such file it finds, so
// one copied from another store, or one older than the file (a backed-up
// save restored beside a crashed game's leftover log), would silently replace
// the player's progress. Each store carries a stamp in its file's header: a
// number of its own drawn when it is made (SQLite's application id) and a
// count of its commits (the user version), rewritten by every commit, so the
// last commit in a log or the first page a journal would put back carries the
// stamp of the store that wrote it.
class StoreLeftover {
public:
    struct Stamp {
        std::uint32_t id = 0;
        std::uint32_t commits = 0;
    };

    StoreLeftover() = delete;

    // Why the file at path + suffix ("-wal" or "-journal") is not the store's
    // own; nothing when it is, when it is empty or absent, or when the file has
    // no stamp to compare it with (never checkpointed, or made before stamps).
    static std::optional<std::string> WhyNotOwn(const std::string& path, const std::string& suffix);

    // The stamp in the header of the file at path itself, without any log or journal.
    static std::optional<Stamp> FileStamp(const std::string& path);
};

} // namespace platform
