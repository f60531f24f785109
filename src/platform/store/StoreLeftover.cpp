#include "platform/store/StoreLeftover.h"

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sqlite3.h>

namespace platform {

namespace {

namespace fs = std::filesystem;

// Where the database header keeps the two numbers (big-endian).
constexpr std::size_t kUserVersionAt = 60;
constexpr std::size_t kApplicationIdAt = 68;
constexpr std::size_t kHeaderSize = 100;

std::uint32_t BigEndian(const unsigned char* bytes)
{
    return (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16) | (std::uint32_t(bytes[2]) << 8) |
           std::uint32_t(bytes[3]);
}

std::optional<std::uint32_t> Pragma(sqlite3* db, const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    std::optional<std::uint32_t> value;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
        value = static_cast<std::uint32_t>(sqlite3_column_int64(statement, 0));
    sqlite3_finalize(statement);
    return value;
}

// The stamp the store would have with the leftover applied: SQLite opens a
// copy of the pair in a folder of its own, so the store's files stay as found.
std::optional<StoreLeftover::Stamp> AppliedStamp(const std::string& path, const std::string& suffix)
{
    const fs::path folder = path + ".leftover-check";
    std::error_code ec;
    fs::remove_all(folder, ec);
    std::optional<StoreLeftover::Stamp> stamp;
    if (fs::create_directory(folder, ec)) {
        const fs::path copy = folder / "prefs.sqlite";
        fs::copy_file(path, copy, ec);
        if (!ec)
            fs::copy_file(path + suffix, copy.string() + suffix, ec);
        sqlite3* db = nullptr;
        if (!ec && sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
            const auto id = Pragma(db, "PRAGMA application_id");
            const auto commits = Pragma(db, "PRAGMA user_version");
            if (id && commits)
                stamp = StoreLeftover::Stamp{*id, *commits};
        }
        sqlite3_close(db);
    }
    fs::remove_all(folder, ec);
    return stamp;
}

} // namespace

std::optional<StoreLeftover::Stamp> StoreLeftover::FileStamp(const std::string& path)
{
    std::array<unsigned char, kHeaderSize> header{};
    std::ifstream in(path, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size()) ||
        std::memcmp(header.data(), "SQLite format 3", 16) != 0)
        return std::nullopt;
    return Stamp{BigEndian(&header[kApplicationIdAt]), BigEndian(&header[kUserVersionAt])};
}

std::optional<std::string> StoreLeftover::WhyNotOwn(const std::string& path, const std::string& suffix)
{
    std::error_code ec;
    const auto size = fs::file_size(path + suffix, ec);
    if (ec || size == 0)
        return std::nullopt;
    const std::optional<Stamp> file = FileStamp(path);
    if (!file || file->id == 0)
        return std::nullopt;
    // Unreadable together: the store's own check of the file says so.
    const std::optional<Stamp> applied = AppliedStamp(path, suffix);
    if (!applied)
        return std::nullopt;
    if (applied->id != file->id)
        return std::string("was written by another store");
    // A log holds commits after the file's; a journal puts back the file as it
    // was before its last commit, one commit back at most.
    const std::uint32_t oldest = suffix == "-wal" ? file->commits : file->commits - (file->commits > 0);
    if (applied->commits < oldest)
        return "is older than the store (" + std::to_string(applied->commits) + " commits against " +
               std::to_string(file->commits) + ")";
    return std::nullopt;
}

} // namespace platform
