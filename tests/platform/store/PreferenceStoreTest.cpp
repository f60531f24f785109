#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>
#include "app/TempFolder.h"
#include "platform/services/Log.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/RawDb.h"

namespace fs = std::filesystem;
using platform::Log;
using platform::PreferenceStore;

namespace {

// Binary mode keeps the bytes exact for comparing database files. A file that cannot be opened
// reads as an empty string.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces whatever file was there, and the temporary stream is closed by the end of the
// statement, so a store can open the file right after the call.
void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Error lines, marked so a test can tell them from informational ones.
std::vector<std::string> Errors(const Log& log, const std::vector<Log::Level>& levels)
{
    std::vector<std::string> errors;
    // Pairs line i with level i, which holds only if the sink that fills the levels was added
    // before the first line was logged.
    for (std::size_t i = 0; i < log.Lines().size(); ++i)
        if (levels[i] == Log::Level::Error)
            errors.push_back(log.Lines()[i]);
    return errors;
}

// Gives each test its own folder and a log whose levels are recorded beside its lines. Stores are
// locals of the test body, so they close before these members are destroyed.
class PreferenceStoreFile : public ::testing::Test {
protected:
    PreferenceStoreFile()
    {
        log.AddSink([this](Log::Level level, const std::string&) { levels.push_back(level); });
    }

    std::string Db() const { return folder.File("prefs.db"); }
    // A test that finds this equal to log.Lines() has shown that every line logged was an error.
    std::vector<std::string> ErrorLines() const { return Errors(log, levels); }

    TempFolder folder;
    Log log;
    std::vector<Log::Level> levels;
};

} // namespace

TEST(PreferenceStore, AbsentKeysGiveTheDefaults)
{
    Log log;
    // SQLite takes this name to mean a private database in memory, so nothing is left on disk.
    PreferenceStore store(":memory:", log);
    EXPECT_FALSE(store.HasKey("coins"));
    EXPECT_EQ(store.GetInt("coins"), 0);
    EXPECT_EQ(store.GetInt("coins", 7), 7);
    EXPECT_EQ(store.GetString("tournament"), "");
    EXPECT_EQ(store.GetString("tournament", "none"), "none");
    store.DeleteKey("coins"); // deleting what is not there is harmless
    EXPECT_TRUE(store.All().empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST(PreferenceStore, SetHasAndDelete)
{
    Log log;
    PreferenceStore store(":memory:", log);
    store.SetInt("level", 4);
    store.SetString("tournament", "{\"teams\":[]}");
    EXPECT_TRUE(store.HasKey("level"));
    EXPECT_TRUE(store.HasKey("tournament"));
    EXPECT_EQ(store.GetInt("level"), 4);
    EXPECT_EQ(store.GetString("tournament"), "{\"teams\":[]}");

    store.SetInt("level", 5);
    EXPECT_EQ(store.GetInt("level"), 5);

    store.DeleteKey("level");
    EXPECT_FALSE(store.HasKey("level"));
    EXPECT_EQ(store.GetInt("level", -1), -1);
    EXPECT_TRUE(store.HasKey("tournament"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST(PreferenceStore, LastWriteFixesTheType)
{
    Log log;
    PreferenceStore store(":memory:", log);
    store.SetInt("k", 5);
    store.SetString("k", "five");
    EXPECT_TRUE(store.HasKey("k"));
    // Reading a key as the other type gives the caller's default instead of a conversion, although
    // HasKey is true for it.
    EXPECT_EQ(store.GetInt("k", -1), -1);
    EXPECT_EQ(store.GetString("k", "absent"), "five");

    store.SetInt("k", 6);
    EXPECT_EQ(store.GetInt("k", -1), 6);
    EXPECT_EQ(store.GetString("k", "absent"), "absent");
    EXPECT_EQ(store.All(), (std::map<std::string, PreferenceStore::Value>{{"k", 6}}));
}

// Limits, awkward keys and awkward strings, written to a file and read back by
// a second store on the same file.
TEST_F(PreferenceStoreFile, ValuesSurviveReopeningExactlyAsWritten)
{
    // Strings holding a NUL are built with an explicit length: "nul\0inside" is 3 + 1 + 6 = 10
    // characters, and without the 10 the constructor would stop after "nul". Keys that look like
    // SQL must come back as plain data.
    const std::map<std::string, PreferenceStore::Value> written = {
        {"max", INT32_MAX},
        {"min", INT32_MIN},
        {"zero", 0},
        {"minus one", -1},
        {"", "empty key"},
        {"empty", ""},
        {"it's", "a 'quoted' \"value\""},
        {"x'); DROP TABLE prefs; --", "'; DELETE FROM prefs; --"},
        {"%_*?", "LIKE wildcards"},
        {std::string("nul\0inside", 10), std::string("a\0b", 3)},
        {"unicode", "\xc3\xa9t\xc3\xa9 \xe2\x9b\xb8"},
        {"long", std::string(100000, 'x')},
    };
    {
        PreferenceStore store(Db(), log);
        for (const auto& [key, value] : written) {
            if (const auto* number = std::get_if<std::int32_t>(&value))
                store.SetInt(key, *number);
            else
                store.SetString(key, std::get<std::string>(value));
        }
        EXPECT_EQ(store.All(), written);
    }
    PreferenceStore reopened(Db(), log);
    EXPECT_EQ(reopened.All(), written);
    EXPECT_EQ(reopened.GetInt("max"), INT32_MAX);
    EXPECT_EQ(reopened.GetInt("min"), INT32_MIN);
    EXPECT_EQ(reopened.GetString(std::string("nul\0inside", 10)), std::string("a\0b", 3));
    EXPECT_TRUE(log.Lines().empty());

    // Counts rows outside the store, so a leftover or doubled row that the map from All() would
    // hide shows up here.
    RawDb raw(Db());
    EXPECT_EQ(raw.Column("SELECT count(*) FROM prefs"), std::vector<std::string>{std::to_string(written.size())});
}

// Each file is one way a store can be broken on disk.
struct BrokenFile {
    // Becomes the suffix of the test's name, so it must be unique in the suite and made of
    // letters, digits or underscores.
    const char* name;
    std::function<void(const std::string& path)> make;
    const char* reason; // part of the error line
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. Without it a failure would show the raw bytes of the struct.
void PrintTo(const BrokenFile& file, std::ostream* out)
{
    *out << file.name;
}

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class PreferenceStoreBroken : public PreferenceStoreFile, public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(PreferenceStoreBroken, IsMovedAsideWithOneErrorAndAFreshStoreTakesItsPlace)
{
    GetParam().make(Db());
    // One case puts a folder at the path, which has no bytes to compare, so that case only checks
    // that a folder was moved.
    const bool wasFile = fs::is_regular_file(Db());
    const std::string before = wasFile ? ReadFile(Db()) : "";
    {
        PreferenceStore store(Db(), log);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(ErrorLines(), log.Lines());
        const std::string& line = log.Lines()[0];
        // The space after the path keeps this from matching the path's other appearance, where
        // ".corrupt-1" follows it.
        EXPECT_NE(line.find(Db() + " "), std::string::npos) << line;
        EXPECT_NE(line.find(GetParam().reason), std::string::npos) << line;
        EXPECT_NE(line.find(Db() + ".corrupt-1"), std::string::npos) << line;

        EXPECT_TRUE(store.All().empty());
        store.SetInt("level", 3);
        EXPECT_EQ(store.GetInt("level"), 3);
    }
    if (wasFile)
        EXPECT_TRUE(ReadFile(Db() + ".corrupt-1") == before) << "the file set aside was changed";
    else
        EXPECT_TRUE(fs::is_directory(Db() + ".corrupt-1"));

    // The fresh store is a real file at the path, not a stand-in in memory.
    Log second;
    // A separate log keeps the error of the first opening out of this check. Finding level 3 again
    // shows that the write went to disk.
    PreferenceStore reopened(Db(), second);
    EXPECT_EQ(reopened.GetInt("level"), 3);
    EXPECT_TRUE(second.Lines().empty()) << second.Lines()[0];
}

namespace {

// The fixed seed gives the same bytes on every call, so a test can build the expected contents
// again instead of keeping a copy.
std::string RandomBytes(std::size_t size)
{
    std::mt19937 engine(11);
    std::string bytes(size, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(engine() & 0xff);
    return bytes;
}

// A store of many pages, cut short.
void TruncatedStore(const std::string& path, std::function<std::uintmax_t(std::uintmax_t)> newSize)
{
    {
        Log log;
        PreferenceStore store(path, log);
        // The values alone take 300 * 200 = 60000 bytes, so half the file still cuts away many
        // pages.
        for (int i = 0; i < 300; ++i)
            store.SetString("key" + std::to_string(i), std::string(200, static_cast<char>('a' + i % 26)));
    }
    // The store must be closed by now, or it could write to the file after the cut. The callback
    // gets the current size and may ignore it: one case returns 50, which ends inside SQLite's
    // 100-byte header.
    fs::resize_file(path, newSize(fs::file_size(path)));
}

} // namespace

INSTANTIATE_TEST_SUITE_P(
    PreferenceStore, PreferenceStoreBroken,
    ::testing::Values(
        BrokenFile{"RandomBytes", [](const std::string& path) { WriteFile(path, RandomBytes(8192)); },
                   "file is not a database"},
        BrokenFile{"TruncatedToHalf", [](const std::string& path) { TruncatedStore(path, [](auto size) { return size / 2; }); },
                   "malformed"},
        BrokenFile{"TruncatedInsideTheHeader", [](const std::string& path) { TruncatedStore(path, [](auto) { return 50; }); },
                   "malformed"},
        BrokenFile{"PrefsTableOfAnotherLayout",
                   [](const std::string& path) {
                       // The table has the right name but no type column, so the store's query
                       // fails and even the 'level' row is not recovered.
                       RawDb(path).Exec("CREATE TABLE prefs (key TEXT, value TEXT); INSERT INTO prefs VALUES ('level', '3')");
                   },
                   "its entries cannot be read: no such column: type"},
        BrokenFile{"FolderInItsPlace", [](const std::string& path) { fs::create_directory(path); },
                   "unable to open"}),
    [](const ::testing::TestParamInfo<BrokenFile>& info) { return std::string(info.param.name); });

namespace {

// A store holding level 3 and a tournament, then changed by hand.
void StoreThenEdit(const std::string& path, const std::string& sql)
{
    {
        Log log;
        PreferenceStore store(path, log);
        store.SetInt("level", 3);
        store.SetString("tournament", "{}");
    }
    // Runs after the store has closed, so the two connections do not compete for the file. An
    // empty statement leaves the store as written.
    RawDb(path).Exec(sql);
}

// The store's table with rows its rules refuse, written past them by
// loosening the table's definition for a moment.
void StoreWithRowsAgainstItsRules(const std::string& path, const std::vector<std::string>& rows)
{
    StoreThenEdit(path, "");
    // Keeps the real definition so that it can be put back at the end; at(0) throws if the table
    // is not there.
    const std::string schema = RawDb(path).Column("SELECT sql FROM sqlite_master WHERE name = 'prefs'").at(0);
    // Each call opens and closes its own connection, because SQLite parses the schema once per
    // connection and a new one is sure to see the edited text.
    const auto define = [&](const std::string& sql) {
        RawDb raw(path);
        raw.Exec("PRAGMA writable_schema=ON");
        raw.Exec("UPDATE sqlite_master SET sql = '" + sql + "' WHERE name = 'prefs'");
    };
    // The primary key and WITHOUT ROWID stay, since they decide how rows are laid out on disk; the
    // looser text only drops the limits on type and value.
    define("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT, value) WITHOUT ROWID");
    RawDb raw(path);
    for (const std::string& row : rows)  // one by one: the browser's SQLite takes one row per INSERT
        raw.Exec("INSERT INTO prefs VALUES " + row);
    // The definition is pasted into a quoted SQL literal, so each single quote is doubled: 'int'
    // becomes ''int''.
    std::string quoted;
    for (const char c : schema)
        quoted += c == '\'' ? std::string("''") : std::string(1, c);
    // With the definition restored the table looks like the store's own, so the case expects a
    // complaint about entries only, not about the table.
    define(quoted);
}

// A file SQLite reads well but that is not quite the store's.
struct ReadableFile {
    const char* name;
    std::function<void(const std::string& path)> make;
    // The whole text between the parentheses of the first log line, unlike the fragment that
    // BrokenFile holds.
    const char* reason;
    // Exactly what the new store must contain; its size is also the count named in the first log
    // line.
    std::map<std::string, PreferenceStore::Value> kept;
    std::vector<std::string> dropped;  // the log's lines after the first, less "Preference store PATH: "
};

void PrintTo(const ReadableFile& file, std::ostream* out)
{
    *out << file.name;
}

class PreferenceStoreReadable : public PreferenceStoreFile, public ::testing::WithParamInterface<ReadableFile> {};

// The entries StoreThenEdit writes. Cases that expect them show that a stray table, index or bad
// row does not cost the good ones.
const std::map<std::string, PreferenceStore::Value> kLevelAndTournament = {{"level", 3}, {"tournament", "{}"}};

} // namespace

TEST_P(PreferenceStoreReadable, KeepsEveryUsableEntryAndSetsTheFileAsideAsFound)
{
    const ReadableFile& file = GetParam();
    file.make(Db());
    const std::string before = ReadFile(Db());
    {
        PreferenceStore store(Db(), log);
        // One line for the file, then one for each dropped entry: the case with six bad rows must
        // log seven lines, the first ending in "2 entries it could use".
        ASSERT_EQ(log.Lines().size(), 1 + file.dropped.size()) << log.Lines()[0];
        EXPECT_EQ(ErrorLines(), log.Lines());
        const std::string& line = log.Lines()[0];
        EXPECT_NE(line.find(Db() + " cannot be used as it is (" + file.reason + "); moved it to " + Db() +
                            ".corrupt-1 and started a fresh store with the " + std::to_string(file.kept.size()) +
                            (file.kept.size() == 1 ? " entry" : " entries") + " it could use"),
                  std::string::npos)
            << line;
        for (std::size_t i = 0; i < file.dropped.size(); ++i)
            EXPECT_EQ(log.Lines()[i + 1], "Preference store " + Db() + ": " + file.dropped[i]);
        EXPECT_EQ(store.All(), file.kept);

        // Nothing of the old file (a trigger, say) gets in the way of writing.
        store.DeleteKey("level");
        store.SetInt("coins", 7);
        // Had the trigger come along with the entries, the delete would have been skipped without
        // an error and the key would still be here.
        EXPECT_FALSE(store.HasKey("level"));
        EXPECT_EQ(store.GetInt("coins"), 7);
    }
    // Compares with bytes read before the store opened the file, so salvaging entries must not
    // write to the original.
    EXPECT_TRUE(ReadFile(Db() + ".corrupt-1") == before) << "the file set aside was changed";

    Log second;
    PreferenceStore reopened(Db(), second);
    EXPECT_TRUE(second.Lines().empty()) << second.Lines()[0];
    EXPECT_EQ(reopened.GetInt("coins"), 7);
    // The prefs table is the only schema object in the new file, so foreign tables, indexes, views
    // and triggers were not copied.
    EXPECT_EQ(RawDb(Db()).Column("SELECT type || ' ' || name FROM sqlite_master"), std::vector<std::string>{"table prefs"});
}

INSTANTIATE_TEST_SUITE_P(
    PreferenceStore, PreferenceStoreReadable,
    ::testing::Values(
        ReadableFile{"ForeignTable",
                     [](const std::string& path) {
                         StoreThenEdit(path, "CREATE TABLE scores (player TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1)");
                     },
                     "unexpected contents: table scores", kLevelAndTournament, {}},
        ReadableFile{"ExtraIndex",
                     [](const std::string& path) { StoreThenEdit(path, "CREATE INDEX prefs_by_type ON prefs (type)"); },
                     "unexpected contents: index prefs_by_type", kLevelAndTournament, {}},
#ifndef __EMSCRIPTEN__
        // The browser's SQLite is built without views and triggers: there such
        // a file cannot even be opened, and is set aside whole.
        ReadableFile{"ExtraView",
                     [](const std::string& path) {
                         StoreThenEdit(path, "CREATE VIEW numbers AS SELECT key FROM prefs WHERE type = 'int'");
                     },
                     "unexpected contents: view numbers", kLevelAndTournament, {}},
        ReadableFile{"TriggerThatKeepsRows",
                     [](const std::string& path) {
                         // RAISE(IGNORE) in a BEFORE DELETE trigger leaves the row in place and
                         // reports no error, so a store using this file would seem to delete keys
                         // while keeping them.
                         StoreThenEdit(path, "CREATE TRIGGER keep BEFORE DELETE ON prefs BEGIN SELECT RAISE(IGNORE); END");
                     },
                     "unexpected contents: trigger keep", kLevelAndTournament, {}},
#endif
        ReadableFile{"RowsAgainstTheRules",
                     [](const std::string& path) {
                         // Each row breaks one rule; 3000000000, for one, is above the 32-bit
                         // limit of 2147483647. The row with the blob key goes in third but is
                         // reported last, in line with SQLite sorting blobs after text.
                         StoreWithRowsAgainstItsRules(path, {"('big', 'int', 3000000000)", "('coins', 'int', 'many')",
                                                             "(x'6b6579', 'int', 1)", "('name', 'string', NULL)",
                                                             "('ratio', 'float', 1.5)", "('sound', NULL, 1)"});
                     },
                     "6 entries that break the store's rules", kLevelAndTournament,
                     {"key 'big' dropped: the integer 3000000000 does not fit in 32 bits",
                      "key 'coins' dropped: type 'int' with text for its value",
                      "key 'name' dropped: type 'string' with NULL for its value",
                      "key 'ratio' dropped: type 'float' is neither 'int' nor 'string'",
                      "key 'sound' dropped: no type",
                      "a key of a blob ('key'), not text, dropped"}},
        ReadableFile{"PrefsTableWithoutTheRules",
                     [](const std::string& path) {
                         // With no primary key and no column types, the table accepts a repeated
                         // key, a number as key and 7.5 as it is. Of the two 'level' rows the
                         // first wins, so 3 is kept and 4 is reported. That leaves two good
                         // entries out of five rows.
                         RawDb(path).Exec("CREATE TABLE prefs (key, type, value);"
                                          "INSERT INTO prefs VALUES ('level', 'int', 3);"
                                          "INSERT INTO prefs VALUES ('coins', 'int', 7.5);"
                                          "INSERT INTO prefs VALUES ('level', 'int', 4);"
                                          "INSERT INTO prefs VALUES (5, 'int', 1);"
                                          "INSERT INTO prefs VALUES ('tournament', 'string', '{}')");
                     },
                     "unexpected contents: table prefs, 3 entries that break the store's rules",
                     kLevelAndTournament,
                     {"key 'coins' dropped: type 'int' with a real number for its value",
                      "key 'level' dropped: a second row for the same key",
                      "a key of an integer ('5'), not text, dropped"}}),
    [](const ::testing::TestParamInfo<ReadableFile>& info) { return std::string(info.param.name); });

TEST_F(PreferenceStoreFile, SetsAsideUnderTheFirstFreeNumber)
{
    // Numbers 1 and 3 are taken and 2 is free, so the store must fill the gap instead of going one
    // past the highest.
    WriteFile(Db() + ".corrupt-1", "older");
    WriteFile(Db() + ".corrupt-3", "older still");
    WriteFile(Db(), RandomBytes(4096));

    PreferenceStore store(Db(), log);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find(Db() + ".corrupt-2 "), std::string::npos) << log.Lines()[0];
    EXPECT_EQ(ReadFile(Db() + ".corrupt-1"), "older");
    EXPECT_EQ(ReadFile(Db() + ".corrupt-2"), RandomBytes(4096));
    EXPECT_EQ(ReadFile(Db() + ".corrupt-3"), "older still");
    store.SetInt("coins", 10);
    EXPECT_EQ(store.GetInt("coins"), 10);
}

TEST_F(PreferenceStoreFile, FallsBackToMemoryWhenNoFileCanBeCreated)
{
    WriteFile(folder.File("data"), "a file where the folder should be");
    // The parent of this path is a regular file, so nothing can be created under it, whatever
    // rights the user has.
    const std::string path = folder.File("data") + "/prefs.db";

    PreferenceStore store(path, log);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(ErrorLines(), log.Lines());
    EXPECT_NE(log.Lines()[0].find(path + " cannot be created"), std::string::npos) << log.Lines()[0];
    EXPECT_NE(log.Lines()[0].find("in memory"), std::string::npos) << log.Lines()[0];
    // The store still reports the path it was asked for, although its data lives in memory, so
    // Path() does not tell whether values will last.
    EXPECT_EQ(store.Path(), path);

    store.SetInt("coins", 25);
    store.SetString("tournament", "{}");
    EXPECT_EQ(store.GetInt("coins"), 25);
    EXPECT_EQ(store.GetString("tournament"), "{}");
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(PreferenceStoreFile, LeavesAFileLockedByAnotherProgramAlone)
{
    {
        PreferenceStore store(Db(), log);
        store.SetInt("coins", 40);
    }
    {
        RawDb other(Db());
        // In exclusive locking mode SQLite keeps the lock after COMMIT until the connection
        // closes. The value 41 is therefore saved, yet no one else can read it while this
        // connection is open.
        other.Exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE prefs SET value = 41; COMMIT");

        PreferenceStore store(Db(), log);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find(Db() + " is locked"), std::string::npos) << log.Lines()[0];
        EXPECT_FALSE(fs::exists(Db() + ".corrupt-1"));
        EXPECT_FALSE(store.HasKey("coins"));
        store.SetInt("coins", 99); // kept in memory, the locked file is not touched
    }
    // The lock went away with the scope above. Reading 41 shows that the 99 never reached the
    // file, and the unchanged line count shows that this opening raised no complaint.
    PreferenceStore reopened(Db(), log);
    EXPECT_EQ(reopened.GetInt("coins"), 41);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(PreferenceStoreFile, AWriteThatCannotBeSavedSaysSoInTheLog)
{
    PreferenceStore store(Db(), log);
    store.SetInt("coins", 10);
    RawDb other(Db());
    other.Exec("BEGIN IMMEDIATE"); // holds the write lock past the store's patience

    store.SetInt("coins", 20);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0], "Preference store " + Db() + ": cannot save key 'coins' (database is locked)");
    other.Exec("ROLLBACK");
    // A failed write leaves the old value readable: the store returns 10, not the 20 it could not
    // save. The same store writes again once the lock is gone, with no reopening.
    EXPECT_EQ(store.GetInt("coins"), 10);
    store.SetInt("coins", 30);
    EXPECT_EQ(store.GetInt("coins"), 30);
    EXPECT_EQ(log.Lines().size(), 1u);
}

// The browser copies the file to lasting storage when told of a write: each
// announced write is already in the file, and a failed one is not announced.
TEST_F(PreferenceStoreFile, AnnouncesEachWriteOnceItIsInTheFile)
{
    PreferenceStore store(Db(), log);
    RawDb other(Db());
    std::vector<std::vector<std::string>> seen; // the file's rows at each announcement
    // The rows are read through a second connection, which sees only committed data, so a row
    // found here was saved before the announcement.
    store.OnWritten.Add([&] { seen.push_back(other.Column("SELECT key || '=' || value FROM prefs ORDER BY key")); });

    store.SetInt("coins", 10);
    store.SetString("tournament", "{}");
    store.DeleteKey("coins");
    other.Exec("BEGIN IMMEDIATE"); // the next write cannot reach the file
    store.SetInt("level", 3);
    other.Exec("ROLLBACK");

    const std::vector<std::vector<std::string>> expected = {{"coins=10"}, {"coins=10", "tournament={}"}, {"tournament={}"}};
    // Two sets and a delete give three announcements, the last without "coins". The blocked write
    // of "level" adds no fourth, only the one error line.
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(ErrorLines().size(), 1u);
}

TEST_F(PreferenceStoreFile, ReadOnlyFileIsSetAsideWithItsEntriesKept)
{
    // Permission bits do not stop root, so the file would not be read-only and the case could not
    // arise.
    if (geteuid() == 0)
        GTEST_SKIP() << "root can write any file";
    {
        PreferenceStore store(Db(), log);
        store.SetInt("coins", 5);
    }
    // Only the file loses its write permission; moving it aside depends on the folder, which stays
    // writable.
    fs::permissions(Db(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    PreferenceStore store(Db(), log);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("read-only"), std::string::npos) << log.Lines()[0];
    EXPECT_TRUE(fs::exists(Db() + ".corrupt-1"));
    EXPECT_EQ(store.GetInt("coins"), 5);
    store.SetInt("coins", 6);
    EXPECT_EQ(store.GetInt("coins"), 6);
}

// A child process writes a stream of values and acknowledges each one that
// returned; it is killed mid-stream, and every acknowledged value must be there.
TEST_F(PreferenceStoreFile, KeepsEveryReturnedWriteWhenTheProcessIsKilled)
{
    constexpr int kAcknowledged = 2500; // enough writes to cross an automatic checkpoint
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    // The fork comes before any store is opened, because a SQLite connection must not be carried
    // into a child process.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeEnds[0]);
        Log childLog;
        PreferenceStore store(Db(), childLog);
        // The count is far beyond what the parent reads, so the child is still writing, or blocked
        // on a full pipe, when it is killed.
        for (int i = 0; i < 10'000'000; ++i) {
            store.SetInt("k" + std::to_string(i), i);
            // The number is sent only after SetInt has returned and the log is still empty, so an
            // acknowledgement stands for a write the store reported no trouble with. The _exit
            // calls keep the child from running the parent's test cleanup.
            if (!childLog.Lines().empty() || write(pipeEnds[1], &i, sizeof i) != sizeof i)
                _exit(1);
        }
        _exit(0);
    }
    // With the parent's copy of the write end closed, a child that dies early makes read return 0
    // instead of blocking forever.
    close(pipeEnds[1]);
    int last = -1;
    for (int seen = 0; seen < kAcknowledged; ++seen) {
        int value = -1;
        ASSERT_EQ(read(pipeEnds[0], &value, sizeof value), static_cast<ssize_t>(sizeof value))
            << "the writer stopped after " << seen << " writes";
        // Numbers must arrive as 0, 1, 2 and so on, so after 2500 of them last is 2499 and every
        // key up to it was acknowledged.
        ASSERT_EQ(value, last + 1);
        last = value;
    }
    kill(child, SIGKILL);
    int status = 0;
    // Waiting makes sure the child is gone, and its file locks with it, before the database is
    // opened here. The status then tells a kill from an exit of its own.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    close(pipeEnds[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended on its own";

    EXPECT_EQ(RawDb(Db()).Column("PRAGMA integrity_check"), std::vector<std::string>{"ok"});
    PreferenceStore store(Db(), log);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0];
    // Checks acknowledged writes only; the child may have saved more before it died. The default
    // of -1 is never a written value, so a lost key cannot pass.
    for (int i = 0; i <= last; ++i)
        ASSERT_EQ(store.GetInt("k" + std::to_string(i), -1), i) << "lost acknowledged write " << i;
}

// Each case leaves a log or journal beside a store holding level 5 and 900
// coins, closed cleanly; the next start finds it there.
struct Leftover {
    const char* name;
    const char* suffix;
    // Makes the file at store + suffix; other is a scratch path for a second store.
    std::function<void(const std::string& store, const std::string& other)> make;
    std::int32_t level;  // what the store then reads
    const char* why;     // part of the error line; nullptr when the file is the store's own
};

void PrintTo(const Leftover& leftover, std::ostream* out)
{
    *out << leftover.name;
}

class PreferenceStoreLeftover : public PreferenceStoreFile, public ::testing::WithParamInterface<Leftover> {};

void SaveLevelAndCoins(const std::string& path, std::int32_t level, std::int32_t coins)
{
    Log log;
    PreferenceStore store(path, log);
    store.SetInt("level", level);
    store.SetInt("coins", coins);
}

TEST_P(PreferenceStoreLeftover, NeverSilentlyReplacesTheSavedProgress)
{
    const Leftover& leftover = GetParam();
    SaveLevelAndCoins(Db(), 5, 900);
    leftover.make(Db(), folder.File("other.db"));
    const std::string found = ReadFile(Db() + leftover.suffix);

    {
        PreferenceStore store(Db(), log);
        EXPECT_EQ(store.GetInt("level"), leftover.level);
        EXPECT_EQ(store.GetInt("coins"), 900);
        if (!leftover.why) {
            EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0];
        } else {
            ASSERT_EQ(ErrorLines().size(), 1u);
            EXPECT_NE(ErrorLines()[0].find(leftover.why), std::string::npos) << ErrorLines()[0];
            EXPECT_NE(ErrorLines()[0].find(Db() + leftover.suffix + ".corrupt-1"), std::string::npos) << ErrorLines()[0];
            EXPECT_EQ(ReadFile(Db() + leftover.suffix + ".corrupt-1"), found);  // set aside as found
        }
        store.SetInt("coins", 901);
    }
    // The store goes on from what it kept.
    Log again;
    PreferenceStore reopened(Db(), again);
    EXPECT_EQ(reopened.GetInt("level"), leftover.level);
    EXPECT_EQ(reopened.GetInt("coins"), 901);
    EXPECT_TRUE(again.Lines().empty()) << again.Lines()[0];
}

INSTANTIATE_TEST_SUITE_P(
    PreferenceStore, PreferenceStoreLeftover,
    ::testing::Values(
        Leftover{"AnEmptyLog", "-wal", [](const std::string& store, const std::string&) { WriteFile(store + "-wal", ""); },
                 5, nullptr},
#ifndef __EMSCRIPTEN__
        // The browser's store keeps a rollback journal, not a log.
        // The store's own log, left by a game killed after a write: applied.
        Leftover{"ItsOwnLogOfAKilledGame", "-wal",
                 [](const std::string& store, const std::string& other) {
                     fs::copy_file(store, other);
                     Log log;
                     PreferenceStore running(other, log);
                     running.SetInt("level", 6);
                     fs::copy_file(other + "-wal", store + "-wal");
                 },
                 6, nullptr},
        // Copied from another store that was still running.
        Leftover{"AnotherStoresLog", "-wal",
                 [](const std::string& store, const std::string& other) {
                     Log log;
                     PreferenceStore running(other, log);
                     running.SetInt("level", 1);
                     fs::copy_file(other + "-wal", store + "-wal");
                 },
                 5, "was written by another store"},
        // A backed-up save restored beside a crashed game's leftover log.
        Leftover{"ItsOwnLogOlderThanTheFile", "-wal",
                 [](const std::string& store, const std::string& other) {
                     fs::copy_file(store, other);
                     {
                         Log log;
                         PreferenceStore running(other, log);
                         running.SetInt("level", 6);
                         fs::copy_file(other + "-wal", store + ".older-wal");
                     }
                     SaveLevelAndCoins(store, 5, 900);  // more commits since
                     fs::rename(store + ".older-wal", store + "-wal");
                 },
                 5, "is older than the store"},
#endif
        // A journal a rollback left behind in another store (the browser's kind).
        Leftover{"AnotherStoresJournal", "-journal",
                 [](const std::string& store, const std::string& other) {
                     SaveLevelAndCoins(other, 1, 0);
                     RawDb raw(other);
                     // A small cache spills the transaction's pages into the file
                     // before it ends: its journal is then one SQLite puts back.
                     raw.Exec("PRAGMA journal_mode=delete; PRAGMA cache_size=1; BEGIN;");
                     raw.Exec("INSERT INTO prefs VALUES ('tournament', 'string', '" + std::string(200000, 'x') + "')");
                     fs::copy_file(other + "-journal", store + "-journal");
                     raw.Exec("ROLLBACK");
                 },
                 5, "was written by another store"}),
    [](const ::testing::TestParamInfo<Leftover>& info) { return std::string(info.param.name); });
