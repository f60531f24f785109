#include <gtest/gtest.h>

#include <string>
#include <vector>
#include <nlohmann/json.hpp>
#include "platform/core/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/services/Journal.h"

using platform::Journal;
using platform::Keep;

namespace {

// The length of this copy comes from walking the iterators, so comparing it with Entries().size()
// checks the journal's own count.
std::vector<Journal::Entry> All(const Journal& journal)
{
    const auto range = journal.Entries();
    return {range.begin(), range.end()};
}

// Entries of about a hundred bytes, numbered by their "n" field.
void RecordNumbered(Journal& journal, int from, int count)
{
    for (int n = from; n < from + count; ++n)
        journal.Record("tick", {{"n", n}, {"side", "a side of some length, to fill the blocks"}});
}

TEST(Journal, KeepsNothingUntilAsked)
{
    platform::Clock clock;
    Journal journal(clock);
    journal.Record("score", {{"user", 1}});
    EXPECT_EQ(journal.Entries().size(), 0u);
    EXPECT_TRUE(All(journal).empty());
}

TEST(Journal, ReadsBackEveryKindOfValueInOrder)
{
    platform::Clock clock;
    Journal journal(clock);
    journal.SetKeep(Keep::Everything);
    const std::string name = "ClassicWin";
    // Number(0.2f) has to print as 0.2; plainly widening that float to double would print
    // 0.20000000298023224.
    journal.Record("everything", {{"count", std::size_t{7}},
                                  {"balance", -120},
                                  {"value", Journal::Number(0.2f)},
                                  {"in_gates", true},
                                  {"name", name},
                                  {"side", "user"},
                                  {"puck", {1.5, 0.0, -2.25}}});
    journal.Record("match_started");

    const auto entries = All(journal);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].type, "everything");
    EXPECT_EQ(entries[0].Fields().dump(),
              R"({"count":7,"balance":-120,"value":0.2,"in_gates":true,"name":"ClassicWin","side":"user",)"
              R"("puck":[1.5,0.0,-2.25]})");
    EXPECT_EQ(entries[0].Int("balance"), -120);
    EXPECT_EQ(entries[0].Text("name"), "ClassicWin");
    // A missing field and a field of another type both read as 0 or "", so a caller cannot tell
    // them from a stored 0 or empty text.
    EXPECT_EQ(entries[0].Int("missing"), 0);
    EXPECT_EQ(entries[0].Int("name"), 0) << "text is not an integer";
    EXPECT_EQ(entries[0].Text("balance"), "");
    EXPECT_EQ(entries[1].type, "match_started");
    EXPECT_EQ(entries[1].Fields().dump(), "{}");
}

TEST(Journal, EntriesCarryTheClocksOfTheirRecording)
{
    platform::Engine engine;
    Journal& journal = engine.Journal();
    const platform::Clock& clock = engine.Clock();
    journal.SetKeep(Keep::Everything);
    journal.Record("first");
    // The engine's journal records this change itself, which makes the entry at index 1. Half
    // speed also pulls game time away from unscaled time, so the stamps of "second" must differ.
    engine.Clock().SetTimeScale(0.5f);
    engine.Frame();
    engine.Frame();
    journal.Record("second");
    const auto entries = All(journal);
    ASSERT_EQ(entries.size(), 3u) << "first, the time scale, second";
    EXPECT_EQ(entries[0].frame, 0);
    EXPECT_EQ(entries[0].t, 0.0);
    EXPECT_EQ(entries[2].type, "second");
    EXPECT_EQ(entries[2].frame, 2);
    EXPECT_NE(entries[2].t, entries[2].gameTime);
    EXPECT_EQ(entries[2].t, clock.UnscaledTime());
    EXPECT_EQ(entries[2].gameTime, clock.GameTime());
}

// A reader that keeps the end of the journal reads what comes after it,
// also when it comes in a fresh block.
TEST(Journal, AnIteratorAtTheEndReadsLaterEntriesAcrossBlocks)
{
    platform::Clock clock;
    Journal journal(clock);
    journal.SetKeep(Keep::Everything);
    // Taken while the journal is empty, this iterator must stay usable as entries and blocks are
    // added.
    auto seen = journal.Entries().end();
    // Rounds up to a multiple of 50, the batch size. If a block were 4096 bytes, 3 * 4096 / 100 is
    // 122, 122 / 50 is 2, plus 1 makes 3, so 150 entries.
    const int count = 50 * static_cast<int>(3 * Journal::kBlockBytes / 100 / 50 + 1);  // over three blocks
    std::vector<std::int64_t> read;
    for (int n = 0; n < count; n += 50) {
        RecordNumbered(journal, n, 50);
        for (const auto end = journal.Entries().end(); seen != end; ++seen)
            read.push_back((*seen).Int("n"));
    }
    ASSERT_EQ(read.size(), static_cast<std::size_t>(count));
    for (int n = 0; n < count; ++n)
        ASSERT_EQ(read[static_cast<std::size_t>(n)], n);
    EXPECT_EQ(journal.Entries().size(), static_cast<std::size_t>(count));
}

TEST(Journal, KeepingTheLatestHoldsABoundedRunOfTheNewestEntries)
{
    platform::Clock clock;
    Journal journal(clock);
    journal.SetKeep(Keep::Latest);
    // An estimate at a hundred bytes an entry. Recording twenty times what the kept blocks could
    // hold forces old entries out.
    const int perBlock = static_cast<int>(Journal::kBlockBytes / 100);
    const int count = 20 * perBlock * static_cast<int>(Journal::kLatestBlocks);
    RecordNumbered(journal, 0, count);

    const auto entries = All(journal);
    EXPECT_EQ(entries.size(), journal.Entries().size());
    // One block is left out because the newest may have barely begun, and the half allows for
    // larger entries. The upper bound counts at least 90 bytes an entry against the space of all
    // kept blocks.
    EXPECT_GE(entries.size(), static_cast<std::size_t>(perBlock) * (Journal::kLatestBlocks - 1) / 2);
    EXPECT_LE(entries.size() * 90, Journal::kLatestBlocks * Journal::kBlockBytes);
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.back().Int("n"), count - 1);
    for (std::size_t i = 1; i < entries.size(); ++i)
        ASSERT_EQ(entries[i].Int("n"), entries[i - 1].Int("n") + 1) << "the kept entries follow one another";
}

TEST(Journal, AnEntryLargerThanABlockIsKeptWhole)
{
    platform::Clock clock;
    for (const Keep keep : {Keep::Everything, Keep::Latest}) {
        Journal journal(clock);
        journal.SetKeep(keep);
        RecordNumbered(journal, 0, 10);
        // Ten small entries, this one and one more make 12, so the huge entry sits at index 10.
        // Under Keep::Latest it must not push out the ten before it.
        const std::string huge(2 * Journal::kBlockBytes, 'x');
        journal.Record("huge", {{"text", huge}});
        RecordNumbered(journal, 10, 1);
        const auto entries = All(journal);
        ASSERT_EQ(entries.size(), 12u);
        EXPECT_EQ(entries[10].Text("text"), huge);
        EXPECT_EQ(entries[11].Int("n"), 10);
    }
}

TEST(Journal, KeepingNothingAgainForgetsWhatWasKept)
{
    platform::Clock clock;
    Journal journal(clock);
    journal.SetKeep(Keep::Everything);
    RecordNumbered(journal, 0, 3);
    // This drops the three entries already held, and the three recorded next are not kept either.
    journal.SetKeep(Keep::Nothing);
    RecordNumbered(journal, 3, 3);
    EXPECT_EQ(journal.Entries().size(), 0u);
    EXPECT_TRUE(All(journal).empty());
}

} // namespace
