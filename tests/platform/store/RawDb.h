/*
 * Opens a SQLite database on construction, runs statements or reads one column as text over that
 * connection, and turns a failure to open, execute or prepare into std::runtime_error carrying
 * SQLite's own message.
 */
#pragma once
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <vector>

// A direct connection to a store's file, to build broken files and to look
// inside what the store wrote.
class RawDb {
public:
    explicit RawDb(const std::string& path)
    {
        if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK)
            throw std::runtime_error("cannot open " + path + ": " + sqlite3_errmsg(db_));
    }
    ~RawDb() { sqlite3_close(db_); }
    // A copy would hold the same handle, and the second destructor would close it again.
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    void Exec(const std::string& sql)
    {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string message = error ? error : "?";
            // The text comes from SQLite's allocator, so it is released here, after message has
            // taken its copy.
            sqlite3_free(error);
            throw std::runtime_error(sql + ": " + message);
        }
    }

    // The first column of every row.
    std::vector<std::string> Column(const std::string& sql)
    {
        std::vector<std::string> rows;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
            throw std::runtime_error(sql + ": " + sqlite3_errmsg(db_));
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            // The explicit byte count keeps text with embedded zero bytes whole; an SQL NULL
            // becomes the word NULL.
            rows.emplace_back(text ? std::string(text, sqlite3_column_bytes(statement, 0)) : "NULL");
        }
        sqlite3_finalize(statement);
        return rows;
    }

private:
    sqlite3* db_ = nullptr;
};
