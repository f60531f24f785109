#pragma once
#include <cstdint>
#include <map>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>
#include "platform/core/Event.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class Log;

// Named 32-bit integers and strings kept in an SQLite database. Every write is
// committed before it returns, so a killed process loses nothing that was
// written; while a StoreBatch is open, its writes are committed together when
// it ends instead (a game step that changes several keys).
//
// A file that cannot be read as the store is moved aside to
// "<path>.corrupt-<n>" (with one error line in the log) and a fresh store
// takes its place. A readable one that holds anything the store does not use
// (another table, an index, a view, a trigger, rows that break its rules, or
// it is read-only) is moved aside the same way, and the fresh store starts
// with every entry it could use; the log has one line for the file and one
// naming each key dropped. When no file can be used at all (the folder is not
// writable, another program holds the lock) the store lives in memory for the
// run. A log or journal beside the file that is not the store's own (from
// another store, or older than the file) is moved aside the same way before
// SQLite can apply it, and the store is kept as its file holds it.
//
// Reads come from memory: the store takes in what the file holds when it
// opens it, and every write or deletion that reaches the file changes the
// kept value too (undone writes of a step that could not be saved are undone
// there as well), so a read in the middle of a match asks nothing of SQLite.
class PreferenceStore {
public:
    using Value = std::variant<std::int32_t, std::string>;

    // path ":memory:" keeps the store in memory (tests).
    PreferenceStore(const std::string& path, Log& log);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    bool HasKey(const std::string& key) const;
    std::int32_t GetInt(const std::string& key, std::int32_t absent = 0) const;
    // The integer under key when it lies in [min, max]. A string there, or a
    // number outside the range (an edited store), reads as absent, and the
    // first such read of the key writes one error line naming it.
    std::int32_t GetInt(const std::string& key, std::int32_t absent, std::int32_t min, std::int32_t max) const;
    // Whether GetInt with the same range finds a usable integer.
    bool HasInt(const std::string& key, std::int32_t min, std::int32_t max) const;
    std::string GetString(const std::string& key, const std::string& absent = "") const;
    void SetInt(const std::string& key, std::int32_t value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);

    // Every key with its value as the file holds it, sorted by key (the headless report).
    std::map<std::string, Value> All() const;
    const std::string& Path() const { return path_; }

    // After every write or deletion that reached the file, and once per
    // batch whose writes did (the browser copies the file to lasting storage
    // then).
    Event<> OnWritten;

private:
    friend class StoreBatch;

    // The writes of the open batches.
    struct Unit {
        int depth = 0;       // batches open, one inside the other
        bool begun = false;  // the transaction holds the unit's writes so far
        bool lost = false;   // a write failed or a batch ended by an exception
        bool mustSync = false;  // a batch of it asks for its commit to reach the disk
        bool synced = false;    // its transaction syncs when it commits
        std::vector<std::string> keys;  // written so far, for the log
    };

    struct OpenFailure {
        int code;
        std::string reason;
        // A store file of the wrong shape: what it holds that the store can
        // use, and a line for each row it cannot.
        bool readable = false;
        std::map<std::string, Value> kept;
        std::vector<std::string> dropped;
    };

    void Open();
    static OpenFailure Failure(int code, std::string reason);
    std::optional<OpenFailure> TryOpen(const std::string& file);
    std::optional<OpenFailure> CheckContents(bool& empty);
    std::optional<std::string> CheckSchema(bool& empty, std::string& unexpected);
    void OpenInMemory();
    void Close();
    const Value* Find(const std::string& key) const;
    void Write(const std::string& key, const Value& value);
    // Carries out the bound write or deletion, in the unit when one is open;
    // false when it did not reach the file (nor the unit's transaction).
    bool Apply(sqlite3_stmt* statement, const char* action, const std::string& key);
    bool ApplyInUnit(sqlite3_stmt* statement, const char* action, const std::string& key);
    bool Stamp();
    bool CountCommit();
    std::int64_t Number(const char* sql) const;
    bool JoinUnit(const char* action, const std::string& key);
    bool BeginUnitTransaction();
    void BeginUnit(bool synced);
    void EndUnit(bool finished);
    // Undoes the unit's writes so far and refuses the rest of them.
    void LoseUnit(const std::string& why);
    bool Exec(const char* sql);
    void LogFailure(const char* action, const std::string& key) const;
    std::optional<std::int32_t> UsableInt(const std::string& key, std::int32_t min, std::int32_t max) const;

    std::string path_;
    Log& log_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* selectAll_ = nullptr;
    std::map<std::string, Value> kept_;  // what the file holds, key by key
    mutable std::set<std::string> unusable_;  // keys already reported
    Unit unit_;
    std::uint32_t commits_ = 0;  // as the file's header counts them
};

} // namespace platform
