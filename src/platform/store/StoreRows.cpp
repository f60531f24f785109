/*
 * Sorts the rows of the prefs table into usable entries and a line for each refused row. Read
 * first asks sqlite_master whether the table is there, then steps through its rows, and Usable
 * judges each by storage class and value. A bad row costs only itself, while an SQLite error ends
 * the read and returns its message, leaving what was sorted so far in kept and dropped.
 */
#include "platform/store/StoreRows.h"

#include <cstdint>
#include <limits>
#include <sqlite3.h>

namespace platform {

namespace {

// The length is asked for after the text call, so it counts the bytes of the converted text, and
// text with zero bytes inside stays whole. NULL gives an empty string.
std::string Text(sqlite3_stmt* row, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, column))) : std::string();
}

const char* KindOf(int storageClass)
{
    switch (storageClass) {
    case SQLITE_INTEGER: return "an integer";
    case SQLITE_FLOAT: return "a real number";
    case SQLITE_TEXT: return "text";
    case SQLITE_BLOB: return "a blob";
    default: return "NULL";
    }
}

// What the row holds, or why the store cannot use it. The storage classes
// are taken before any column is read as text, which would convert it.
std::optional<PreferenceStore::Value> Usable(sqlite3_stmt* row, std::string& why)
{
    const int typeClass = sqlite3_column_type(row, 1);
    const int valueClass = sqlite3_column_type(row, 2);
    const std::string type = Text(row, 1);
    if (typeClass == SQLITE_TEXT && type == "int") {
        if (valueClass != SQLITE_INTEGER) {
            why = std::string("type 'int' with ") + KindOf(valueClass) + " for its value";
            return std::nullopt;
        }
        const sqlite3_int64 value = sqlite3_column_int64(row, 2);
        // Compared in 64 bits before the cast: 2147483648 is refused here, where the cast would
        // make it -2147483648.
        if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
            why = "the integer " + std::to_string(value) + " does not fit in 32 bits";
            return std::nullopt;
        }
        return static_cast<std::int32_t>(value);
    }
    if (typeClass == SQLITE_TEXT && type == "string") {
        if (valueClass == SQLITE_TEXT)
            return Text(row, 2);
        why = std::string("type 'string' with ") + KindOf(valueClass) + " for its value";
        return std::nullopt;
    }
    why = typeClass == SQLITE_NULL ? std::string("no type") : "type '" + type + "' is neither 'int' nor 'string'";
    return std::nullopt;
}

// Owns one prepared statement. Next returns false both at the end and on an error, and Done tells
// the two apart by the last result code. Finalizing the null left by a failed prepare does
// nothing.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr); }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Prepared() const { return rc_ == SQLITE_OK; }
    bool Next()
    {
        rc_ = sqlite3_step(statement_);
        return rc_ == SQLITE_ROW;
    }
    bool Done() const { return rc_ == SQLITE_DONE; }
    sqlite3_stmt* Row() const { return statement_; }

private:
    sqlite3_stmt* statement_ = nullptr;
    int rc_;
};

} // namespace

std::optional<std::string> StoreRows::Read(sqlite3* db)
{
    // SQLite matches table names without regard to case, so a table called Prefs would answer the
    // SELECT below and has to be found here too.
    Statement table(db, "SELECT 1 FROM sqlite_master WHERE type IN ('table', 'view') AND name = 'prefs' COLLATE NOCASE");
    if (!table.Prepared())
        return std::string(sqlite3_errmsg(db));
    if (!table.Next())
        return table.Done() ? std::nullopt : std::optional<std::string>(sqlite3_errmsg(db));

    Statement rows(db, "SELECT key, type, value FROM prefs");
    if (!rows.Prepared())
        return std::string(sqlite3_errmsg(db));
    while (rows.Next()) {
        sqlite3_stmt* row = rows.Row();
        std::string why;
        const std::optional<PreferenceStore::Value> value = Usable(row, why);
        const int keyClass = sqlite3_column_type(row, 0);
        const std::string key = Text(row, 0);
        if (keyClass != SQLITE_TEXT) {
            dropped.push_back("a key of " + std::string(KindOf(keyClass)) +
                              (keyClass == SQLITE_NULL ? "" : " ('" + key + "')") + ", not text, dropped");
            continue;
        }
        // emplace leaves an existing entry alone, so of two rows with one key the first one read
        // is kept.
        if (!value)
            dropped.push_back("key '" + key + "' dropped: " + why);
        else if (!kept.emplace(key, *value).second)
            dropped.push_back("key '" + key + "' dropped: a second row for the same key");
    }
    if (!rows.Done())
        return std::string(sqlite3_errmsg(db));
    return std::nullopt;
}

} // namespace platform
