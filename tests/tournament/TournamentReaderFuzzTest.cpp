/*
 * Damages valid tournament texts in many ways, feeds each result to the JSON reader and then to
 * the schedule check, and counts how many come out playable and how many are refused. The tests
 * differ only in how they damage a text; the counter they share also holds each text to the
 * reader's rules. Where a test expects both counts above zero, it guards against a run that takes
 * only one way out and so proves little.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <random>
#include <set>
#include <nlohmann/json.hpp>
#include "tournament/Tournaments/TournamentInfo.h"
#include "tournament/TournamentMutants.h"
#include "tournament/TournamentSamples.h"

using Tournaments::TournamentInfo;

namespace {

// Feeds one text to the reader as the controller does: it must never crash,
// and it either gives a playable tournament or says why it gives none.
struct Outcomes {
    int accepted = 0;
    int refused = 0;

    void Feed(const std::string& text)
    {
        std::string error;
        std::optional<TournamentInfo> info = TournamentInfo::FromJson(text, error);
        // The schedule check runs only on a tournament that was read. Its answer replaces the
        // reader's message, so below this line error holds whichever of the two steps refused the
        // text.
        if (info && (error = info->ScheduleProblem(TournamentSamples::TeamsCount)).empty()) {
            ++accepted;
            EXPECT_EQ(TournamentMutants::BrokenInvariant(*info, TournamentSamples::TeamsCount), "") << text.substr(0, 400);
            return;
        }
        ++refused;
        if (error.empty()) {  // only the text null may give no tournament without a reason
            EXPECT_TRUE(nlohmann::json::parse(text, nullptr, false).is_null()) << text.substr(0, 400);
        }
    }
};

} // namespace

TEST(TournamentReaderFuzz, TruncatedTextsAreAllRefused)
{
    for (const std::string& text : TournamentMutants::ValidTexts()) {
        Outcomes outcomes;
        // The length stays below the full size, so even the longest piece lacks the closing brace
        // of the object; the shortest is the empty text.
        for (std::size_t length = 0; length < text.size(); ++length)
            outcomes.Feed(text.substr(0, length));
        EXPECT_EQ(outcomes.accepted, 0);
    }
}

TEST(TournamentReaderFuzz, SwappedValuesReadOnlyWhenPlayable)
{
    Outcomes outcomes;
    for (const std::string& text : TournamentMutants::ValidTexts())
        for (const std::string& mutant : TournamentMutants::SwappedValues(text))
            outcomes.Feed(mutant);
    // Both ways out are taken: a changed score or group count still plays, a
    // changed slot or type does not.
    EXPECT_GT(outcomes.accepted, 0);
    EXPECT_GT(outcomes.refused, 0);
}

TEST(TournamentReaderFuzz, HugeAndOddNumbersAreRefusedOrRead)
{
    // The first four lie one step outside the 32-bit and 64-bit signed ranges. 1e400 is too large
    // for a double, 1E2 and 0.0 are JSON numbers written as fractions or powers, and 00, +1 and
    // 0x10 are not JSON at all.
    const char* numbers[] = {"2147483648", "-2147483649", "9223372036854775808", "-9223372036854775809",
                             "99999999999999999999999", "1e400", "-1e400", "1E2", "-0", "0.0", "00", "+1", "0x10"};
    Outcomes outcomes;
    for (const std::string& text : TournamentMutants::ValidTexts())
        for (const TournamentMutants::Span& integer : TournamentMutants::Integers(text))
            for (const char* replacement : numbers)
                outcomes.Feed(std::string(text).replace(integer.at, integer.length, replacement));
    // Only refusals are counted on: whether a value such as -0 still plays depends on the field it
    // lands in.
    EXPECT_GT(outcomes.refused, 0);
}

TEST(TournamentReaderFuzz, DeepNestingNeitherCrashesNorReads)
{
    const std::string text = TournamentSamples::NewLeague0().ToJson();
    const std::size_t depth = 100000;
    const std::string open(depth, '['), close(depth, ']');
    std::string nestedValue = text;
    // The searched text has nine characters before its digit, so this swaps just the 4 for the
    // nested arrays and keeps the rest of the object whole.
    nestedValue.replace(nestedValue.find("\"Groups\":4") + 9, 1, open + close);
    // Nests by objects instead of arrays, under a key the reader knows. The braces are never
    // closed, so these texts are also cut short.
    std::string objects;
    for (std::size_t i = 0; i < depth; ++i)
        objects += "{\"TeamsInGroup\":";
    Outcomes outcomes;
    for (const std::string& deep : {open + text + close, nestedValue, open, objects, objects + text})
        outcomes.Feed(deep);
    EXPECT_EQ(outcomes.accepted, 0);
}

TEST(TournamentReaderFuzz, RandomByteEditsNeverCrash)
{
    const std::string alphabet = "{}[]\",:0123456789-+.eEtrufalsnIdG \n\\";
    // A fixed seed, used with plain remainders instead of a library distribution, gives the same
    // edits on every run and platform, so a failing text can be produced again.
    std::mt19937 random(20240607u);
    Outcomes outcomes;
    for (const std::string& text : TournamentMutants::ValidTexts())
        for (int round = 0; round < 3000; ++round) {
            std::string mutated = text;
            const int edits = 1 + int(random() % 3);
            // Erasing can shorten the text between edits, so the size is looked at again each
            // round; an empty text would make the remainder below divide by zero.
            for (int e = 0; e < edits && !mutated.empty(); ++e) {
                const std::size_t at = random() % mutated.size();
                const char c = alphabet[random() % alphabet.size()];
                switch (random() % 3) {
                case 0: mutated[at] = c; break;
                case 1: mutated.insert(mutated.begin() + at, c); break;
                default: mutated.erase(at, 1); break;
                }
            }
            outcomes.Feed(mutated);
        }
    EXPECT_GT(outcomes.accepted, 0);
    EXPECT_GT(outcomes.refused, 0);
}

TEST(TournamentReaderFuzz, RenamedKeys)
{
    Outcomes outcomes;
    for (const std::string& text : TournamentMutants::ValidTexts())
        for (const std::string& mutant : TournamentMutants::RenamedKeys(text))
            outcomes.Feed(mutant);
    // Some renamed texts still play because a missing number reads as 0 and an unknown key is
    // ignored. A missing array such as PlayoffTeams is refused.
    EXPECT_GT(outcomes.accepted, 0);
    EXPECT_GT(outcomes.refused, 0);
}
