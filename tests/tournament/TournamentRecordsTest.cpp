#include <gtest/gtest.h>
#include <functional>
#include "platform/engine/Engine.h"
#include "platform/services/Log.h"
#include "tournament/TournamentMutants.h"
#include "tournament/TournamentSamples.h"
#include "tournament/Tournaments/MatchInfo.h"
#include "tournament/Tournaments/TournamentInfo.h"

using Tournaments::MatchInfo;
using Tournaments::MatchState;
using Tournaments::TeamInfo;
using Tournaments::TournamentInfo;

namespace {

// Reads a text that must be good. The checks are EXPECT because gtest's ASSERT cannot be used in a
// function that returns a value; after a failure a sample tournament stands in, so the caller goes
// on without touching an empty optional.
TournamentInfo Read(const std::string& text)
{
    std::string error;
    std::optional<TournamentInfo> info = TournamentInfo::FromJson(text, error);
    EXPECT_TRUE(info.has_value()) << text << "\n" << error;
    EXPECT_EQ(error, "");
    return info.value_or(TournamentSamples::NewLeague0());
}

// The counterpart of Read for texts that must give no tournament. It returns the reader's message,
// which is empty for the text null.
std::string ReadError(const std::string& text)
{
    std::string error;
    EXPECT_FALSE(TournamentInfo::FromJson(text, error).has_value()) << text;
    return error;
}

// Rewrites every key of a stored text with f.
std::string Repeated(const std::string& text, int times)
{
    std::string all;
    for (int i = 0; i < times; ++i)
        all += text;
    return all;
}

// Rewrites every key of a stored text with f.
std::string MapKeys(std::string text, const std::function<std::string(std::string)>& f)
{
    const std::vector<TournamentMutants::Span> keys = TournamentMutants::KeyNames(text);
    // Goes from the last key to the first, since a replacement of another length would shift every
    // span behind it, while the spans before it stay right.
    for (auto key = keys.rbegin(); key != keys.rend(); ++key)
        text.replace(key->at, key->length, f(text.substr(key->at, key->length)));
    return text;
}

} // namespace

TEST(TournamentRecords, NewLeague0IsWrittenCompactInTableOrder)
{
    // The whole text is compared, so a changed key order, an added space or a number written as a
    // string fails here. Raw string pieces next to each other join into one line.
    EXPECT_EQ(TournamentSamples::NewLeague0().ToJson(),
              R"({"Id":0,"Groups":4,"TeamsToPlayoff":2,"TeamsInGroup":[)"
              R"({"Id":5,"IdInGroup":0,"Score":0,"PlayedWithIds":[]},)"
              R"({"Id":0,"IdInGroup":1,"Score":0,"PlayedWithIds":[]},)"
              R"({"Id":3,"IdInGroup":2,"Score":0,"PlayedWithIds":[]},)"
              R"({"Id":9,"IdInGroup":3,"Score":0,"PlayedWithIds":[]}],)"
              R"("PlayoffTeams":[{"Id":4,"IdInGroup":0,"Score":0,"PlayedWithIds":[]},)"
              R"({"Id":7,"IdInGroup":0,"Score":0,"PlayedWithIds":[]}],"UserTeamId":2,"UserMatchesPlayed":0})");
}

TEST(TournamentRecords, TeamAndMatchAreWrittenWithIntegers)
{
    // The setters fill what the constructor leaves at its start values, a score of 0 and no
    // opponents, as the sample tournament above shows.
    TeamInfo team(7, 2);
    team.SetScore(4);
    team.SetPlayedWithIds({0, 3});
    EXPECT_EQ(team.ToJsonValue().dump(), R"({"Id":7,"IdInGroup":2,"Score":4,"PlayedWithIds":[0,3]})");

    MatchInfo match(0, 7);
    EXPECT_EQ(match.ToJson(), R"({"TeamId1":0,"TeamId2":7,"State":0,"Team1Score":0})");
    // The state is written as its number: Played becomes 2, and a new match starts at 0.
    match.SetState(MatchState::Played);
    match.SetTeam1Score(2);
    EXPECT_EQ(match.ToJson(), R"({"TeamId1":0,"TeamId2":7,"State":2,"Team1Score":2})");
}

TEST(TournamentRecords, WritingThenReadingGivesEqualRecords)
{
    // The first sample has only empty opponent lists and zero scores; the second has both filled,
    // so a field lost on the way would show in one of them.
    for (const TournamentInfo& info : {TournamentSamples::NewLeague0(), TournamentSamples::MidLeague3()}) {
        const std::string text = info.ToJson();
        const TournamentInfo back = Read(text);
        EXPECT_EQ(back, info) << text;
        // Equal records are not enough: writing again must also give the same text, character for
        // character.
        EXPECT_EQ(back.ToJson(), text);
    }
    MatchInfo match(4, 9);
    match.SetState(MatchState::Played);
    match.SetTeam1Score(1);
    std::string error;
    // Compares an optional with a record. An empty optional equals no record, so a failed read
    // fails the check and prints its error.
    EXPECT_EQ(MatchInfo::FromJson(match.ToJson(), error), match) << error;
}

TEST(TournamentRecords, KeysMatchWithoutRegardToCase)
{
    const TournamentInfo info = TournamentSamples::MidLeague3();
    const std::string text = info.ToJson();
    // The cast to unsigned char matters because std::tolower is undefined for negative values
    // other than EOF, which a plain char can hold.
    const auto lower = [](std::string key) {
        for (char& c : key)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        return key;
    };
    const auto upper = [](std::string key) {
        for (char& c : key)
            c = char(std::toupper(static_cast<unsigned char>(c)));
        return key;
    };
    EXPECT_EQ(Read(MapKeys(text, lower)), info);
    EXPECT_EQ(Read(MapKeys(text, upper)), info);

    std::string error;
    // The keys differ in case from one another here, so the match is made key by key and not by
    // one style for the whole text.
    EXPECT_EQ(MatchInfo::FromJson(R"({"teamid1":3,"TEAMID2":4,"state":2,"team1score":1})", error)->Team1Score(), 1)
        << error;
}

// Brackets inside a key of no field are text, not nesting, past an escaped quote too.
TEST(TournamentRecords, BracketsInTextAreNoNesting)
{
    const TournamentInfo info = TournamentSamples::MidLeague3();
    const std::string brackets(40, '[');
    EXPECT_EQ(Read("{\"note " + brackets + "\":\"\\\"" + brackets + "\"," + info.ToJson().substr(1)), info);
}

TEST(TournamentRecords, MissingKeysTakeZeroOrEmpty)
{
    TournamentInfo info = TournamentSamples::MidLeague3();
    std::string text = info.ToJson();
    // The comma in front belongs to the piece taken out. UserMatchesPlayed is the last key, so
    // without it a dangling comma would remain and the text would no longer be JSON.
    const std::string played = R"(,"UserMatchesPlayed":3)";
    ASSERT_NE(text.find(played), std::string::npos);
    text.erase(text.find(played), played.size());
    // The expected record gets the value the missing key should read as; everything else stays as
    // in the sample.
    info.SetUserMatchesPlayed(0);
    EXPECT_EQ(Read(text), info);

    // A team without Score or PlayedWithIds starts with 0 and an empty list;
    // a tournament without Id is league 0; unknown keys are ignored.
    const TournamentInfo sparse = Read(
        R"({"Groups":4,"Extra":{"a":[1]},"TeamsToPlayoff":2,"UserTeamId":2,)"
        R"("TeamsInGroup":[{"Id":5},{"IdInGroup":1,"Score":3},{"Id":3,"IdInGroup":2,"PlayedWithIds":[0]},{"Id":9,"IdInGroup":3}],)"
        R"("PlayoffTeams":[{"Id":4},{"Id":7}]})");
    // The gaps are placed so that zero is the right value in each. Team 5 gets slot 0, and the
    // second record gets Id 0 and becomes the user's in slot 1. The group is then 5, 0, 3, 9 in
    // slots 0 to 3, which is why the schedule check at the end finds nothing wrong.
    EXPECT_EQ(sparse.Id(), 0);
    EXPECT_EQ(sparse.UserMatchesPlayed(), 0);
    EXPECT_EQ(sparse.TeamsInGroup()[0].IdInGroup(), 0);
    EXPECT_EQ(sparse.TeamsInGroup()[0].Score(), 0);
    EXPECT_TRUE(sparse.TeamsInGroup()[0].PlayedWithIds().empty());
    EXPECT_EQ(sparse.TeamsInGroup()[1].Id(), 0);
    EXPECT_EQ(sparse.TeamsInGroup()[1].Score(), 3);
    EXPECT_EQ(sparse.TeamsInGroup()[2].PlayedWithIds(), std::vector<std::int32_t>{0});
    EXPECT_EQ(sparse.ScheduleProblem(TournamentSamples::TeamsCount), "");
}

TEST(TournamentRecords, LaterKeyOverridesEarlierOneOfAnyCase)
{
    // Both keys name the same field once case is ignored, and the second value, 0, wins over 1.
    // The empty arrays are no hindrance, as the reader leaves the group size to ScheduleProblem.
    const TournamentInfo info = Read(
        R"({"Id":1,"id":0,"Groups":4,"TeamsToPlayoff":2,"UserTeamId":2,"TeamsInGroup":[],"PlayoffTeams":[]})");
    EXPECT_EQ(info.Id(), 0);
}

TEST(TournamentRecords, NullIsNoTournament)
{
    for (const char* text : {"null", "  null\n"}) {
        // Starts with old text in error to show that the reader clears it. Callers tell null from
        // a broken text by the empty message, so a leftover would look like a fault.
        std::string error = "left over";
        EXPECT_FALSE(TournamentInfo::FromJson(text, error).has_value());
        EXPECT_EQ(error, "") << text;
    }
}

TEST(TournamentRecords, UnreadableTextsNameTheFault)
{
    const std::string good = TournamentSamples::NewLeague0().ToJson();
    const auto replaced = [&](const std::string& from, const std::string& to) {
        const std::size_t at = good.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return std::string(good).replace(at, from.size(), to);
    };
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"", "not valid JSON"},
        {good.substr(0, good.size() - 1), "not valid JSON"},
        {"{\"Id\":0,}", "not valid JSON"},
        {"[1,2]", "expected an object, found array"},
        {replaced("\"Groups\":4", "\"Groups\":" + std::string(20, '[') + std::string(20, ']')),
         "nested deeper than 16 levels"},
        {replaced("\"Groups\":4", "\"Groups\":" + std::string(60000, '[')), "nested deeper than 16 levels"},
        // A damaged store's team list of tens of thousands is refused unread.
        {replaced("\"TeamsInGroup\":[", "\"TeamsInGroup\":[" + Repeated(R"({"Id":8,"IdInGroup":2,"Score":0,"PlayedWithIds":[]},)", 50000)),
         "bytes, more than the 65536 a stored record may hold"},
        {"\"tournament\"", "expected an object, found string"},
        {replaced("\"Id\":0", "\"Id\":\"0\""), "Id: expected an integer, found string"},
        {replaced("\"Id\":0", "\"Id\":true"), "Id: expected an integer, found boolean"},
        {replaced("\"Id\":0", "\"Id\":null"), "Id: expected an integer, found null"},
        {replaced("\"Id\":0", "\"Id\":1.5"), "Id: 1.5 is not an integer"},
        {replaced("\"Groups\":4", "\"Groups\":2147483648"), "Groups: 2147483648 does not fit in a 32-bit integer"},
        {replaced("\"Groups\":4", "\"Groups\":-2147483649"), "Groups: -2147483649 does not fit"},
        {replaced("\"Groups\":4", "\"Groups\":18446744073709551616"), "Groups: 1.8446744073709552e+19 is not an integer"},
        {replaced("\"Groups\":4", "\"Groups\":1e400"), "not valid JSON"},
        {replaced("\"TeamsInGroup\":[", "\"TeamsInGroup\":null,\"x\":["), "TeamsInGroup: expected an array, found null"},
        {replaced("\"PlayoffTeams\":", "\"Playoff\":"), "PlayoffTeams: missing"},
        {replaced("\"TeamsInGroup\":[{", "\"TeamsInGroup\":[null,{"), "TeamsInGroup[0]: expected an object, found null"},
        {replaced("\"Id\":3,\"IdInGroup\":2,\"Score\":0", "\"Id\":3,\"IdInGroup\":2,\"Score\":[]"),
         "TeamsInGroup[2].Score: expected an integer, found array"},
        {replaced("\"PlayedWithIds\":[]},{\"Id\":7", "\"PlayedWithIds\":null},{\"Id\":7"),
         "PlayoffTeams[0].PlayedWithIds: expected an array, found null"},
        {replaced("\"PlayedWithIds\":[]", "\"PlayedWithIds\":[1,\"2\"]"),
         "TeamsInGroup[0].PlayedWithIds[1]: expected an integer, found string"},
    };
    for (const auto& c : cases)
        EXPECT_NE(ReadError(c.text).find(c.error), std::string::npos) << c.text << "\n  gave: " << ReadError(c.text);

    std::string error;
    EXPECT_FALSE(MatchInfo::FromJson(R"({"TeamId1":0,"TeamId2":3,"State":3})", error).has_value());
    EXPECT_EQ(error, "match.State: 3 is outside 0 .. 2");
}

TEST(TournamentRecords, GetTeamByIdFindsTheFirstGroupRecordInCurrentOrder)
{
    platform::Engine engine;
    const platform::Log& log = engine.Log();
    TournamentInfo info = TournamentSamples::NewLeague0();
    // Team 5 moves from the first place to the last but keeps its slot 0, so a search that used
    // slots as positions would find the wrong record.
    std::swap(info.TeamsInGroup()[0], info.TeamsInGroup()[3]);
    TeamInfo* team = info.GetTeamById(5);
    ASSERT_NE(team, nullptr);
    // Compares addresses: the result points into the tournament's own list, so a change made
    // through it changes the tournament.
    EXPECT_EQ(team, &info.TeamsInGroup()[3]);
    EXPECT_TRUE(log.Lines().empty());

    // 4 is a playoff opponent only: the group does not hold it.
    EXPECT_EQ(info.GetTeamById(4), nullptr);
    EXPECT_EQ(info.GetTeamById(-1), nullptr);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Not exist team with id 4", "Not exist team with id -1"}));
}

TEST(TournamentRecords, CompareToPutsHigherScoresFirst)
{
    TeamInfo high(1, 0), low(2, 1);
    high.SetScore(7);
    low.SetScore(2);
    // The result is the other score minus this one, 2 - 7 = -5, so a negative value puts this team
    // first, as in a comparison for sorting.
    EXPECT_EQ(high.CompareTo(low), -5);
    EXPECT_EQ(low.CompareTo(high), 5);
    EXPECT_EQ(low.CompareTo(low), 0);
}

TEST(TournamentRecords, ScheduleProblemRefusesWhatCannotBePlayed)
{
    using Edit = std::function<void(TournamentInfo&)>;
    // Replaces the tournament by one with other parts. The lists come by value, so they are
    // already copied out of info when it is overwritten, even if the caller took them from info
    // itself.
    const auto rebuilt = [](TournamentInfo& info, std::int32_t id, std::int32_t toPlayoff,
                            std::vector<TeamInfo> group, std::vector<TeamInfo> playoff, std::int32_t user) {
        // The constructor takes no count of played matches, so it is saved here and set again
        // afterwards.
        const std::int32_t played = info.UserMatchesPlayed();
        info = TournamentInfo(id, info.Groups(), toPlayoff, std::move(group), std::move(playoff), user);
        info.SetUserMatchesPlayed(played);
    };
    const auto withGroup = [&](std::vector<TeamInfo> group) {
        // Captures by copy, because the edit runs long after withGroup has returned and its
        // parameter is gone.
        return Edit([=](TournamentInfo& i) { rebuilt(i, i.Id(), i.TeamsToPlayoff(), group, i.PlayoffTeams(), i.UserTeamId()); });
    };
    const auto withPlayoff = [&](std::vector<TeamInfo> playoff) {
        return Edit([=](TournamentInfo& i) { rebuilt(i, i.Id(), i.TeamsToPlayoff(), i.TeamsInGroup(), playoff, i.UserTeamId()); });
    };
    // Makes a record with a score, for the cases at both ends of the allowed range. League 0 has
    // three group matches of at most 3 points, so 9 is the most a team can hold and 10 is refused.
    const auto scored = [](std::int32_t id, std::int32_t slot, std::int32_t score) {
        TeamInfo team(id, slot);
        team.SetScore(score);
        return team;
    };
    // Each edit breaks one rule of league 0: a group of 4, two teams going on and two drawn
    // playoff opponents. The user's record has Id 0 and the chosen team is 2, so no computer team
    // may be either of them. Six matches are needed in all, which makes 5 the highest count that
    // leaves one to play.
    const struct {
        const char* what;
        Edit edit;
        std::string problem;  // empty: still playable
    } cases[] = {
        {"as bought", [](TournamentInfo&) {}, ""},
        {"last match", [](TournamentInfo& i) { i.SetUserMatchesPlayed(5); }, ""},
        {"all played", [](TournamentInfo& i) { i.SetUserMatchesPlayed(6); }, "UserMatchesPlayed: 6 is outside 0 .. 5"},
        {"negative played", [](TournamentInfo& i) { i.SetUserMatchesPlayed(-1); }, "UserMatchesPlayed: -1 is outside"},
        {"no such league", [&](TournamentInfo& i) { rebuilt(i, 5, 2, i.TeamsInGroup(), i.PlayoffTeams(), 2); },
         "Id: there is no league 5"},
        {"league 1 with a group of 4", [&](TournamentInfo& i) { rebuilt(i, 1, 2, i.TeamsInGroup(), i.PlayoffTeams(), 2); },
         "TeamsInGroup: 4 teams, groups have 6 in league 1"},
        {"too few drawn", withPlayoff({TeamInfo(4, 0)}), "PlayoffTeams: 1 teams, the playoff draws 2 in league 0"},
        {"wrong qualifiers", [&](TournamentInfo& i) { rebuilt(i, 0, 3, i.TeamsInGroup(), i.PlayoffTeams(), 2); },
         "TeamsToPlayoff: 3, 2 go on in league 0"},
        {"chosen team unknown", [&](TournamentInfo& i) { rebuilt(i, 0, 2, i.TeamsInGroup(), i.PlayoffTeams(), 13); },
         "UserTeamId: 13 is not one of the 13 teams"},
        {"group team unknown", withGroup({TeamInfo(5, 0), TeamInfo(0, 1), TeamInfo(13, 2), TeamInfo(9, 3)}),
         "TeamsInGroup[2].Id: 13 is not one of the 13 teams"},
        {"two user records", withGroup({TeamInfo(5, 0), TeamInfo(0, 1), TeamInfo(0, 2), TeamInfo(9, 3)}),
         "TeamsInGroup[2].Id: team 0 is in the tournament twice"},
        {"no user record", withGroup({TeamInfo(5, 0), TeamInfo(1, 1), TeamInfo(3, 2), TeamInfo(9, 3)}),
         "TeamsInGroup: 0 records with Id 0"},
        {"computer plays as the chosen team", withGroup({TeamInfo(5, 0), TeamInfo(0, 1), TeamInfo(2, 2), TeamInfo(9, 3)}),
         "TeamsInGroup[2].Id: team 2 is in the tournament twice"},
        {"slot out of range", withGroup({TeamInfo(5, 0), TeamInfo(0, 1), TeamInfo(3, 4), TeamInfo(9, 3)}),
         "TeamsInGroup[2].IdInGroup: 4 is outside 0 .. 3"},
        {"slot twice", withGroup({TeamInfo(5, 0), TeamInfo(0, 1), TeamInfo(3, 1), TeamInfo(9, 3)}),
         "TeamsInGroup[2].IdInGroup: slot 1 is taken twice"},
        {"most points possible", withGroup({scored(5, 0, 9), TeamInfo(0, 1), TeamInfo(3, 2), TeamInfo(9, 3)}), ""},
        {"more points than matches give", withGroup({scored(5, 0, 10), TeamInfo(0, 1), TeamInfo(3, 2), TeamInfo(9, 3)}),
         "TeamsInGroup[0].Score: 10 is outside 0 .. 9"},
        {"negative points", withGroup({TeamInfo(5, 0), scored(0, 1, -1), TeamInfo(3, 2), TeamInfo(9, 3)}),
         "TeamsInGroup[1].Score: -1 is outside"},
        {"playoff against the user", withPlayoff({TeamInfo(4, 0), TeamInfo(0, 0)}), "PlayoffTeams[1].Id: 0 is the user's team"},
        {"playoff team unknown", withPlayoff({TeamInfo(-4, 0), TeamInfo(7, 0)}), "PlayoffTeams[0].Id: -4 is not one of"},
        {"playoff team from the group", withPlayoff({TeamInfo(4, 0), TeamInfo(9, 0)}),
         "PlayoffTeams[1].Id: team 9 is in the tournament twice"},
    };
    for (const auto& c : cases) {
        // A fresh tournament for each case, so that one edit does not carry over into the next.
        TournamentInfo info = TournamentSamples::NewLeague0();
        c.edit(info);
        const std::string problem = info.ScheduleProblem(TournamentSamples::TeamsCount);
        // Playable cases need a branch of their own: the check below asks only whether the answer
        // begins with the expected text, and every answer begins with an empty one.
        if (c.problem.empty())
            EXPECT_EQ(problem, "") << c.what;
        else
            EXPECT_EQ(problem.rfind(c.problem, 0), 0u) << c.what << "\n  gave: " << problem;
    }
    EXPECT_EQ(TournamentSamples::MidLeague3().ScheduleProblem(TournamentSamples::TeamsCount), "");
    // With only 12 teams the ids end at 11, so the group's team 12 is unknown and the same
    // tournament is refused.
    EXPECT_NE(TournamentSamples::MidLeague3().ScheduleProblem(12), "");
}
