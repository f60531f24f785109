#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>
#include "app/TempFolder.h"
#include "platform/services/Log.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/RawDb.h"
#include "platform/store/StoreBatch.h"

using platform::Log;
using platform::PreferenceStore;
using platform::StoreBatch;

namespace {

// A store on a file, a second connection that sees only what reached the
// file, and the file's rows at each announced write.
class StoreBatchFile : public ::testing::Test {
protected:
    StoreBatchFile()
    {
        store.SetInt("level", 4);
        store.SetInt("coins", 100);
        store.OnWritten.Add([this] { announced.push_back(OnDisk()); });
    }

    std::vector<std::string> OnDisk() { return other.Column("SELECT key || '=' || value FROM prefs ORDER BY key"); }

    TempFolder folder;
    Log log;
    PreferenceStore store{folder.File("prefs.sqlite"), log};
    RawDb other{folder.File("prefs.sqlite")};
    std::vector<std::vector<std::string>> announced;
};

} // namespace

// A purchase with a nested step: the store reads its own writes at once, the
// file gets all of them at the end of the outer batch, announced once.
TEST_F(StoreBatchFile, WritesReachTheFileTogetherAtTheEndOfTheOutermostBatch)
{
    const std::vector<std::string> before = {"coins=100", "level=4"};
    {
        const StoreBatch purchase(store);
        store.SetInt("coins", 0);
        {
            const StoreBatch begin(store);
            store.SetString("tournament", "{}");
            store.DeleteKey("level");
        }
        EXPECT_EQ(OnDisk(), before) << "the inner batch folds into the outer one";
        EXPECT_EQ(store.GetInt("coins", -1), 0);
        EXPECT_FALSE(store.HasKey("level"));
        EXPECT_EQ(store.All(), (std::map<std::string, PreferenceStore::Value>{{"coins", 0}, {"tournament", "{}"}}));
        EXPECT_TRUE(announced.empty());
    }
    const std::vector<std::string> after = {"coins=0", "tournament={}"};
    EXPECT_EQ(announced, std::vector<std::vector<std::string>>{after});
    EXPECT_EQ(OnDisk(), after);

    // A batch that writes nothing announces nothing; writes outside one are announced each.
    { const StoreBatch idle(store); }
    store.SetInt("coins", 5);
    EXPECT_EQ(announced.size(), 2u);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0];
}

// A unit that cannot be saved whole is not saved at all, and the log names
// every key it loses; the next unit is saved as usual.
TEST_F(StoreBatchFile, AUnitThatCannotBeSavedWholeLeavesTheFileAsItWas)
{
    struct Case {
        const char* name;
        std::function<void()> step;
        std::vector<std::string> lines;
    };
    const std::string head = "Preference store " + folder.File("prefs.sqlite") + ": ";
    const Case cases[] = {
#ifndef __EMSCRIPTEN__  // the browser's SQLite has no triggers
        {"a later write fails",
         [&] {
             other.Exec("CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'tournament' "
                        "BEGIN SELECT RAISE(ABORT, 'no tournaments here'); END");
             const StoreBatch purchase(store);
             store.SetInt("coins", 0);
             store.SetString("tournament", "{}");
             store.SetInt("tournamentTeamId", 3);
             EXPECT_EQ(store.GetInt("coins"), 100) << "the unit's earlier write is undone at once";
         },
         {head + "cannot save key 'tournament' (no tournaments here)",
          head + "a write of the same step failed; its writes of 'coins' are not kept",
          head + "cannot save key 'tournamentTeamId' (an earlier write of the same step failed)"}},
#endif
        {"the file is locked by another program",
         [&] {
             other.Exec("BEGIN IMMEDIATE");
             const StoreBatch settlement(store);
             store.SetInt("level", 5);
             other.Exec("ROLLBACK");
             store.SetInt("coins", 150);  // the lock is gone, but the unit is already lost
         },
         {head + "cannot save key 'level' (database is locked)",
          head + "cannot save key 'coins' (an earlier write of the same step failed)"}},
        {"the step throws",
         [&] {
             try {
                 const StoreBatch settlement(store);
                 store.SetInt("level", 5);
                 {
                     const StoreBatch inner(store);
                     store.SetInt("coins", 150);
                     throw std::runtime_error("the result panel is missing");
                 }
             } catch (const std::runtime_error&) {
             }
         },
         {head + "the step stopped with an error; its writes of 'level', 'coins' are not kept"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        announced.clear();
        c.step();
        EXPECT_EQ(log.Lines(), c.lines);
        EXPECT_TRUE(announced.empty());
        EXPECT_EQ(OnDisk(), (std::vector<std::string>{"coins=100", "level=4"}));
        // The store reads from memory; what it keeps is undone with the file.
        EXPECT_EQ(store.GetInt("level"), 4);
        EXPECT_EQ(store.GetInt("coins"), 100);
        EXPECT_FALSE(store.HasKey("tournament"));
#ifndef __EMSCRIPTEN__
        other.Exec("DROP TRIGGER IF EXISTS refuse");
#endif

        log.Clear();
        {
            const StoreBatch next(store);
            store.SetInt("coins", 120);
            store.SetInt("coins", 100);
        }
        EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0];
        EXPECT_EQ(announced.size(), 1u);
    }
}

#ifndef __EMSCRIPTEN__  // the browser's SQLite has no triggers
// A single write or deletion the file refuses leaves the value read back as
// the file holds it, though reads no longer go to the file.
TEST_F(StoreBatchFile, ASingleWriteTheFileRefusesIsNotReadBack)
{
    other.Exec("CREATE TRIGGER refuse BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END");
    other.Exec("CREATE TRIGGER keep BEFORE DELETE ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END");
    other.Exec("CREATE TRIGGER fresh BEFORE INSERT ON prefs WHEN NEW.key = 'coins' BEGIN SELECT RAISE(ABORT, 'no'); END");
    store.SetInt("coins", 7);
    store.SetString("coins", "seven");
    store.DeleteKey("level");
    EXPECT_EQ(store.GetInt("coins"), 100);
    EXPECT_EQ(store.GetString("coins"), "");
    EXPECT_EQ(store.GetInt("level"), 4);
    EXPECT_EQ(log.Lines().size(), 3u);
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(OnDisk(), (std::vector<std::string>{"coins=100", "level=4"}));
}
#endif
