#include "platform/store/PreferenceStore.h"

#include <filesystem>
#include <functional>
#include <random>
#include <stdexcept>
#include <sqlite3.h>
#include "platform/services/Log.h"
#include "platform/store/StoreBatch.h"
#include "platform/store/StoreLeftover.h"
#include "platform/store/StoreRows.h"

namespace platform {

namespace {

constexpr const char* kInMemory = ":memory:";

// The one table. The CHECK keeps every value readable as what its type says,
// even if someone edits the file by hand.
constexpr const char* kSchema =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL, "
    "CHECK ((type = 'int' AND typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647) "
    "OR (type = 'string' AND typeof(value) = 'text'))) WITHOUT ROWID";

#ifdef __EMSCRIPTEN__
// The browser's file system has no shared memory for a write-ahead log, so a
// rollback journal; the page copies the file to IndexedDB after every write.
constexpr const char* kJournalMode = "delete";
#else
constexpr const char* kJournalMode = "wal";
#endif

// Long enough to ride out another copy of the game finishing a write, short
// enough not to freeze a frame for long if it holds the lock for good.
constexpr int kBusyTimeoutMs = 500;

// Resets a statement when a call is done with it, so the next call can bind anew.
class ResetOnExit {
public:
    explicit ResetOnExit(sqlite3_stmt* statement) : statement_(statement) {}
    ~ResetOnExit() { sqlite3_reset(statement_); }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    sqlite3_stmt* statement_;
};

// Runs a fixed statement (no parameters) and hands every row to onRow.
int ForEachRow(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& onRow)
{
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW)
            onRow(statement);
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string Text(sqlite3_stmt* statement, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                : std::string();
}

bool IsLocked(int code)
{
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// The integrity check's lines about a row that breaks a CHECK or NOT NULL
// rule: the row is dropped, the rest of the file is fine.
bool BreaksARowRule(const std::string& line)
{
    return line.rfind("CHECK constraint failed in ", 0) == 0 || line.rfind("NULL value in ", 0) == 0;
}

std::string Entries(std::size_t count)
{
    return std::to_string(count) + (count == 1 ? " entry" : " entries");
}

// Moves the file to "<path>.corrupt-<n>", n the first free number. SQLite has
// already removed a write-ahead log beside it when the connection closed.
std::error_code MoveAside(const std::string& path, std::string& aside)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    for (int n = 1;; ++n) {
        aside = path + ".corrupt-" + std::to_string(n);
        if (!fs::exists(fs::symlink_status(aside, ec)))
            break;
    }
    fs::rename(path, aside, ec);
    return ec;
}

} // namespace

PreferenceStore::PreferenceStore(const std::string& path, Log& log) : path_(path), log_(log)
{
    Open();
}

PreferenceStore::~PreferenceStore()
{
    Close();
}

void PreferenceStore::Open()
{
    namespace fs = std::filesystem;
    if (path_ == kInMemory) {
        OpenInMemory();
        return;
    }
    std::error_code ec;
    const fs::path file(path_);
    if (file.has_parent_path())
        fs::create_directories(file.parent_path(), ec); // a failure shows up in the open below
    const bool existed = fs::exists(fs::symlink_status(file, ec));
    const std::string head = "Preference store " + path_;
    const std::string memoryOnly = "; preferences are kept in memory for this run only";
    for (const char* suffix : {"-wal", "-journal"}) {
        const std::optional<std::string> why = StoreLeftover::WhyNotOwn(path_, suffix);
        if (!why)
            continue;
        std::string aside;
        if (const std::error_code moveError = MoveAside(path_ + suffix, aside)) {
            log_.Error(head + ": the " + suffix + " file beside it " + *why + " and cannot be moved to " + aside +
                       " (" + moveError.message() + ")" + memoryOnly);
            OpenInMemory();
            return;
        }
        fs::remove(path_ + "-shm", ec);  // the index of the file just moved
        log_.Error(head + ": the " + suffix + " file beside it " + *why + "; moved it to " + aside +
                   " and kept the store as it was");
    }

    const std::optional<OpenFailure> failure = TryOpen(path_);
    if (!failure)
        return;
    if (!existed) {
        log_.Error(head + " cannot be created (" + failure->reason + ")" + memoryOnly);
        OpenInMemory();
        return;
    }
    if (IsLocked(failure->code)) {
        // Another copy of the game holds it: the file is fine, leave it alone.
        log_.Error(head + " is locked by another program (" + failure->reason + ")" + memoryOnly);
        OpenInMemory();
        return;
    }
    // A readable store of the wrong shape is set aside as it was found; what
    // it holds that the store can use goes into the fresh one.
    const std::string what = (failure->readable ? " cannot be used as it is (" : " is unusable (") + failure->reason + ")";
    std::string aside;
    if (const std::error_code moveError = MoveAside(path_, aside)) {
        log_.Error(head + what + " and cannot be moved to " + aside + " (" + moveError.message() + ")" + memoryOnly);
        OpenInMemory();
    } else if (const std::optional<OpenFailure> fresh = TryOpen(path_)) {
        log_.Error(head + what + "; moved it to " + aside + ", but a fresh store cannot be created (" +
                   fresh->reason + ")" + memoryOnly);
        OpenInMemory();
    } else {
        const std::string kept = failure->readable ? " with the " + Entries(failure->kept.size()) + " it could use" : "";
        log_.Error(head + what + "; moved it to " + aside + " and started a fresh store" + kept);
    }
    for (const std::string& dropped : failure->dropped)
        log_.Error("Preference store " + path_ + ": " + dropped);
    const StoreBatch restore(*this);
    for (const auto& [key, value] : failure->kept)
        Write(key, value);
}

PreferenceStore::OpenFailure PreferenceStore::Failure(int code, std::string reason)
{
    return OpenFailure{code, std::move(reason), false, {}, {}};
}

std::optional<PreferenceStore::OpenFailure> PreferenceStore::TryOpen(const std::string& file)
{
    const auto fail = [this](int code, std::string reason) {
        Close();
        return std::optional<OpenFailure>(Failure(code, std::move(reason)));
    };
    const auto failWithDb = [&](int code) { return fail(code, sqlite3_errmsg(db_)); };

    int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK)
        return db_ ? failWithDb(rc) : fail(rc, sqlite3_errstr(rc));
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);

    bool empty = false;
    if (std::optional<OpenFailure> failure = CheckContents(empty)) {
        Close();
        return failure;
    }

    if (file != kInMemory) {
        // On the desktop, a write-ahead log with synchronous=NORMAL: a write that returned is in
        // the log file in the operating system's hands, so killing the game
        // cannot lose it and the file stays consistent even on power loss. A
        // single write (a coin picked up mid-match, on the frame thread, where
        // a stall of a few milliseconds shows) is not synced, so a power cut
        // can roll back the pickups since the last step; a step's unit is
        // synced when it commits (BeginUnitTransaction), so a step the
        // player has been shown survives one.
        // Set first, so that switching a fresh file to its journal mode does not sync it yet.
        rc = ForEachRow(db_, "PRAGMA synchronous=NORMAL", [](sqlite3_stmt*) {});
        if (rc != SQLITE_OK)
            return failWithDb(rc);
        // A fresh file gets its stamp before its journal mode, so that its own header holds it.
        if (empty && !Stamp())
            return failWithDb(sqlite3_errcode(db_));
        std::string mode;
        const std::string pragma = std::string("PRAGMA journal_mode=") + kJournalMode;
        rc = ForEachRow(db_, pragma.c_str(), [&](sqlite3_stmt* row) { mode = Text(row, 0); });
        if (rc != SQLITE_OK)
            return failWithDb(rc);
        if (mode != kJournalMode)
            return fail(SQLITE_ERROR, std::string("cannot switch to journal mode ") + kJournalMode +
                                          " (journal mode is " + mode + ")");
    }

    if (empty) {
        char* error = nullptr;
        rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, &error);
        const std::string reason = error ? error : "";
        sqlite3_free(error);
        if (rc != SQLITE_OK)
            return fail(rc, "cannot create the table: " + reason);
    }

    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&upsert_, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)"},
        {&delete_, "DELETE FROM prefs WHERE key = ?1"},
        {&selectAll_, "SELECT key, type, value FROM prefs"},
    };
    for (const auto& [statement, sql] : statements) {
        rc = sqlite3_prepare_v2(db_, sql, -1, statement, nullptr);
        if (rc != SQLITE_OK)
            return failWithDb(rc);
    }
    kept_ = All();
    commits_ = static_cast<std::uint32_t>(Number("PRAGMA user_version"));
    // A store made before stamps gets one now.
    if (file != kInMemory && !sqlite3_db_readonly(db_, "main") && Number("PRAGMA application_id") == 0 && !Stamp())
        return failWithDb(sqlite3_errcode(db_));
    return std::nullopt;
}

std::int64_t PreferenceStore::Number(const char* sql) const
{
    std::int64_t number = 0;
    ForEachRow(db_, sql, [&](sqlite3_stmt* row) { number = sqlite3_column_int64(row, 0); });
    return number;
}

// A number of the store's own, never 0 (a file without a stamp).
bool PreferenceStore::Stamp()
{
    std::random_device device;
    std::uniform_int_distribution<std::int32_t> draw(1, std::numeric_limits<std::int32_t>::max());
    return Exec(("PRAGMA application_id=" + std::to_string(draw(device))).c_str());
}

// Every commit counts itself in the file's header, so its last page 1 tells a
// log or journal of this store from an older one.
bool PreferenceStore::CountCommit()
{
    return Exec(("PRAGMA user_version=" + std::to_string(static_cast<std::int32_t>(commits_ + 1))).c_str());
}

// Only reads, so a file set aside is exactly what was found. Rows that break
// the table's rules are the rows' own fault (read and sorted); anything else
// wrong with the file makes it unreadable.
std::optional<PreferenceStore::OpenFailure> PreferenceStore::CheckContents(bool& empty)
{
    std::string damage;
    const int rc = ForEachRow(db_, "PRAGMA quick_check(100)", [&](sqlite3_stmt* row) {
        const std::string line = Text(row, 0);
        if (damage.empty() && line != "ok" && !BreaksARowRule(line))
            damage = line;
    });
    if (rc != SQLITE_OK)
        return Failure(rc, sqlite3_errmsg(db_));
    if (!damage.empty())
        return Failure(SQLITE_CORRUPT, "integrity check failed: " + damage);
    std::string unexpected;
    if (const std::optional<std::string> schemaError = CheckSchema(empty, unexpected))
        return Failure(SQLITE_ERROR, *schemaError);
    StoreRows rows;
    if (const std::optional<std::string> rowsError = rows.Read(db_))
        return Failure(SQLITE_ERROR, "its entries cannot be read: " + *rowsError);

    std::vector<std::string> wrong;
    if (sqlite3_db_readonly(db_, "main") == 1)
        wrong.push_back("the file is read-only");
    if (!unexpected.empty())
        wrong.push_back("unexpected contents: " + unexpected);
    if (!rows.dropped.empty())
        wrong.push_back(Entries(rows.dropped.size()) + (rows.dropped.size() == 1 ? " that breaks" : " that break") +
                        " the store's rules");
    if (wrong.empty())
        return std::nullopt;
    std::string reason;
    for (const std::string& part : wrong)
        reason += (reason.empty() ? "" : ", ") + part;
    return OpenFailure{SQLITE_ERROR, reason, true, std::move(rows.kept), std::move(rows.dropped)};
}

// Whether the file is empty (new), and what it holds besides the table.
std::optional<std::string> PreferenceStore::CheckSchema(bool& empty, std::string& unexpected)
{
    int objects = 0;
    const int rc = ForEachRow(db_, "SELECT type, name, sql FROM sqlite_master", [&](sqlite3_stmt* row) {
        ++objects;
        const std::string type = Text(row, 0), name = Text(row, 1);
        if (type != "table" || name != "prefs" || Text(row, 2) != kSchema)
            unexpected += (unexpected.empty() ? "" : ", ") + type + " " + name;
    });
    if (rc != SQLITE_OK)
        return std::string(sqlite3_errmsg(db_));
    empty = objects == 0;
    return std::nullopt;
}

void PreferenceStore::OpenInMemory()
{
    // Only running out of memory stops this; there is nothing left to fall back to.
    if (const std::optional<OpenFailure> failure = TryOpen(kInMemory))
        throw std::runtime_error("Preference store: cannot open an in-memory database (" + failure->reason + ")");
}

void PreferenceStore::Close()
{
    for (sqlite3_stmt** statement : {&upsert_, &delete_, &selectAll_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close(db_);
    db_ = nullptr;
    kept_.clear();
}

namespace {

// The table's CHECK guarantees the value's storage class matches its type.
PreferenceStore::Value ReadValue(sqlite3_stmt* row, int typeColumn)
{
    if (Text(row, typeColumn) == "int")
        return static_cast<std::int32_t>(sqlite3_column_int(row, typeColumn + 1));
    return Text(row, typeColumn + 1);
}

void BindText(sqlite3_stmt* statement, int index, const std::string& text)
{
    // SQLITE_STATIC: the statement is reset before the string goes away.
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

} // namespace

const PreferenceStore::Value* PreferenceStore::Find(const std::string& key) const
{
    const auto it = kept_.find(key);
    return it == kept_.end() ? nullptr : &it->second;
}

void PreferenceStore::Write(const std::string& key, const Value& value)
{
    const ResetOnExit reset(upsert_);
    BindText(upsert_, 1, key);
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_text(upsert_, 2, "int", -1, SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 3, *number);
    } else {
        sqlite3_bind_text(upsert_, 2, "string", -1, SQLITE_STATIC);
        BindText(upsert_, 3, std::get<std::string>(value));
    }
    if (!Apply(upsert_, "save", key))
        return;
    // A value of the same kind is copied into the kept one's storage.
    if (const auto it = kept_.find(key); it != kept_.end())
        it->second = value;
    else
        kept_.emplace(key, value);
}

bool PreferenceStore::Apply(sqlite3_stmt* statement, const char* action, const std::string& key)
{
    if (unit_.depth > 0)
        return ApplyInUnit(statement, action, key);
    // A write of its own is a transaction of its own, counted with the write.
    const bool applied = Exec("BEGIN IMMEDIATE") && sqlite3_step(statement) == SQLITE_DONE && CountCommit() &&
                         Exec("COMMIT");
    if (!applied) {
        LogFailure(action, key);
        if (!sqlite3_get_autocommit(db_))
            Exec("ROLLBACK");
        return false;
    }
    ++commits_;
    OnWritten.Raise();
    return true;
}

bool PreferenceStore::ApplyInUnit(sqlite3_stmt* statement, const char* action, const std::string& key)
{
    if (!JoinUnit(action, key))
        return false;
    if (sqlite3_step(statement) != SQLITE_DONE) {
        LogFailure(action, key);
        LoseUnit("a write of the same step failed");
        return false;
    }
    unit_.keys.push_back(key);
    return true;
}

// The unit's first write opens its transaction, taking the write lock (or
// waiting for it as long as a single write would).
bool PreferenceStore::JoinUnit(const char* action, const std::string& key)
{
    if (unit_.lost) {
        log_.Error("Preference store " + path_ + ": cannot " + action + " key '" + key +
                   "' (an earlier write of the same step failed)");
        return false;
    }
    if (!unit_.begun) {
        if (!BeginUnitTransaction()) {
            LogFailure(action, key);
            unit_.lost = true;
            return false;
        }
        unit_.begun = true;
    }
    return true;
}

// The level of syncing can only change outside a transaction: FULL for a
// step's commit, back to NORMAL when the unit ends.
bool PreferenceStore::BeginUnitTransaction()
{
    if (unit_.mustSync) {
        unit_.synced = Exec("PRAGMA synchronous=FULL");
        if (!unit_.synced)
            return false;
    }
    return Exec("BEGIN IMMEDIATE");
}

void PreferenceStore::BeginUnit(bool synced)
{
    ++unit_.depth;
    unit_.mustSync = unit_.mustSync || synced;
}

void PreferenceStore::EndUnit(bool finished)
{
    if (!finished && !unit_.lost)
        LoseUnit("the step stopped with an error");
    if (--unit_.depth > 0)
        return;
    const bool committed = unit_.begun && CountCommit() && Exec("COMMIT");
    if (committed)
        ++commits_;
    if (unit_.begun && !committed)
        LoseUnit(std::string("cannot commit (") + sqlite3_errmsg(db_) + ")");
    if (unit_.synced)
        Exec("PRAGMA synchronous=NORMAL");
    else if (committed && unit_.mustSync)
        Exec("PRAGMA wal_checkpoint(PASSIVE)");  // a step folded into payouts begun unsynced: the checkpoint syncs the log
    unit_ = Unit{};
    if (committed)
        OnWritten.Raise();
}

void PreferenceStore::LoseUnit(const std::string& why)
{
    unit_.lost = true;
    if (!unit_.begun)
        return;
    if (!sqlite3_get_autocommit(db_))
        Exec("ROLLBACK");
    unit_.begun = false;
    kept_ = All();  // what the undone writes had changed
    if (unit_.keys.empty())
        return;
    std::string keys;
    for (const std::string& key : unit_.keys)
        keys += (keys.empty() ? "'" : ", '") + key + "'";
    log_.Error("Preference store " + path_ + ": " + why + "; its writes of " + keys + " are not kept");
}

bool PreferenceStore::Exec(const char* sql)
{
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void PreferenceStore::LogFailure(const char* action, const std::string& key) const
{
    log_.Error("Preference store " + path_ + ": cannot " + action + " key '" + key + "' (" +
               sqlite3_errmsg(db_) + ")");
}

bool PreferenceStore::HasKey(const std::string& key) const
{
    return Find(key) != nullptr;
}

std::int32_t PreferenceStore::GetInt(const std::string& key, std::int32_t absent) const
{
    return GetInt(key, absent, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
}

std::int32_t PreferenceStore::GetInt(const std::string& key, std::int32_t absent, std::int32_t min,
                                     std::int32_t max) const
{
    return UsableInt(key, min, max).value_or(absent);
}

bool PreferenceStore::HasInt(const std::string& key, std::int32_t min, std::int32_t max) const
{
    return UsableInt(key, min, max).has_value();
}

std::optional<std::int32_t> PreferenceStore::UsableInt(const std::string& key, std::int32_t min,
                                                       std::int32_t max) const
{
    const Value* value = Find(key);
    if (!value)
        return std::nullopt;
    const auto* number = std::get_if<std::int32_t>(value);
    if (number && *number >= min && *number <= max)
        return *number;
    if (unusable_.insert(key).second) {
        const std::string what = number ? std::to_string(*number) + " is outside " + std::to_string(min) + ".." +
                                              std::to_string(max)
                                        : std::string("a string is not an integer");
        log_.Error("Preference store " + path_ + ": key '" + key + "': " + what + "; read as missing");
    }
    return std::nullopt;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& absent) const
{
    const Value* value = Find(key);
    const auto* text = value ? std::get_if<std::string>(value) : nullptr;
    return text ? *text : absent;
}

void PreferenceStore::SetInt(const std::string& key, std::int32_t value)
{
    Write(key, value);
}

void PreferenceStore::SetString(const std::string& key, const std::string& value)
{
    Write(key, value);
}

void PreferenceStore::DeleteKey(const std::string& key)
{
    const ResetOnExit reset(delete_);
    BindText(delete_, 1, key);
    if (Apply(delete_, "delete", key))
        kept_.erase(key);
}

std::map<std::string, PreferenceStore::Value> PreferenceStore::All() const
{
    std::map<std::string, Value> all;
    const ResetOnExit reset(selectAll_);
    int rc;
    while ((rc = sqlite3_step(selectAll_)) == SQLITE_ROW)
        all.emplace(Text(selectAll_, 0), ReadValue(selectAll_, 1));
    if (rc != SQLITE_DONE)
        log_.Error("Preference store " + path_ + ": cannot list the keys (" + sqlite3_errmsg(db_) + ")");
    return all;
}

} // namespace platform
