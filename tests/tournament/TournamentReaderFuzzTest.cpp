#include <gtest/gtest.h>
#include <algorithm>
#include <random>
#include <regex>
#include <set>
#include <nlohmann/json.hpp>
#include "tournament/Tournaments/TournamentInfo.h"
#include "tournament/TournamentSamples.h"

using Tournaments::TournamentInfo;

namespace {

// What a stored tournament must satisfy for the schedule to be played out,
// written out here on its own so the reader's checks are not tested against
// themselves.
std::string BrokenInvariant(const TournamentInfo& info, std::int32_t teamsCount)
{
    struct League { int group, toPlayoff, drawn; };
    const League leagues[] = {{4, 2, 2}, {6, 2, 2}, {6, 2, 3}, {8, 4, 4}, {8, 4, 4}};
    if (info.Id() < 0 || info.Id() > 4)
        return "league";
    const League league = leagues[info.Id()];
    const auto& group = info.TeamsInGroup();
    if (int(group.size()) != league.group || int(info.PlayoffTeams().size()) != league.drawn)
        return "sizes";
    if (info.TeamsToPlayoff() != league.toPlayoff)
        return "qualifiers";
    if (info.UserMatchesPlayed() < 0 || info.UserMatchesPlayed() >= league.group + league.drawn)
        return "matches played";
    if (info.UserTeamId() < 0 || info.UserTeamId() >= teamsCount)
        return "chosen team";
    std::vector<int> slots, teams{info.UserTeamId()};
    int users = 0;
    for (const auto& team : group) {
        slots.push_back(team.IdInGroup());
        users += team.Id() == 0;
        if (team.Id() != 0)
            teams.push_back(team.Id());
        if (team.Score() < 0 || team.Score() > 3 * (league.group - 1))
            return "score";
    }
    for (const auto& team : info.PlayoffTeams())
        teams.push_back(team.Id());
    std::sort(slots.begin(), slots.end());
    for (int i = 0; i < league.group; ++i)
        if (slots[i] != i)
            return "slots";
    if (users != 1)
        return "user records";
    std::sort(teams.begin(), teams.end());
    if (std::adjacent_find(teams.begin(), teams.end()) != teams.end())
        return "distinct teams";
    for (int id : teams)
        if (id < 0 || id >= teamsCount || (id == 0 && info.UserTeamId() != 0))
            return "team ids";
    return {};
}

// Feeds one text to the reader as the controller does: it must never crash,
// and it either gives a playable tournament or says why it gives none.
struct Outcomes {
    int accepted = 0;
    int refused = 0;

    void Feed(const std::string& text)
    {
        std::string error;
        std::optional<TournamentInfo> info = TournamentInfo::FromJson(text, error);
        if (info && (error = info->ScheduleProblem(TournamentSamples::TeamsCount)).empty()) {
            ++accepted;
            EXPECT_EQ(BrokenInvariant(*info, TournamentSamples::TeamsCount), "") << text.substr(0, 400);
            return;
        }
        ++refused;
        if (error.empty()) {  // only the text null may give no tournament without a reason
            EXPECT_TRUE(nlohmann::json::parse(text, nullptr, false).is_null()) << text.substr(0, 400);
        }
    }
};

std::vector<std::string> ValidTexts()
{
    return {TournamentSamples::NewLeague0().ToJson(), TournamentSamples::MidLeague3().ToJson()};
}

} // namespace

TEST(TournamentReaderFuzz, TruncatedTextsAreAllRefused)
{
    for (const std::string& text : ValidTexts()) {
        Outcomes outcomes;
        for (std::size_t length = 0; length < text.size(); ++length)
            outcomes.Feed(text.substr(0, length));
        EXPECT_EQ(outcomes.accepted, 0);
    }
}

TEST(TournamentReaderFuzz, SwappedValuesReadOnlyWhenPlayable)
{
    const nlohmann::ordered_json swaps[] = {"7",  true, nullptr, 1.5, nlohmann::ordered_json::array(),
                                            nlohmann::ordered_json::object(), -1, 0, 1, 3, 2147483647,
                                            -2147483648LL, 4294967295ULL};
    Outcomes outcomes;
    for (const std::string& text : ValidTexts()) {
        const nlohmann::ordered_json tree = nlohmann::ordered_json::parse(text);
        std::vector<nlohmann::ordered_json::json_pointer> paths;
        // Every value of the tree, containers included.
        std::vector<std::pair<nlohmann::ordered_json::json_pointer, const nlohmann::ordered_json*>> stack{
            {nlohmann::ordered_json::json_pointer(), &tree}};
        while (!stack.empty()) {
            auto [path, value] = stack.back();
            stack.pop_back();
            paths.push_back(path);
            if (value->is_object())
                for (const auto& [key, child] : value->items())
                    stack.push_back({path / key, &child});
            if (value->is_array())
                for (std::size_t i = 0; i < value->size(); ++i)
                    stack.push_back({path / i, &(*value)[i]});
        }
        for (const auto& path : paths)
            for (const auto& swap : swaps) {
                nlohmann::ordered_json mutated = tree;
                mutated[path] = swap;
                outcomes.Feed(mutated.dump());
            }
    }
    // Both ways out are taken: a changed score or group count still plays, a
    // changed slot or type does not.
    EXPECT_GT(outcomes.accepted, 0);
    EXPECT_GT(outcomes.refused, 0);
}

TEST(TournamentReaderFuzz, HugeAndOddNumbersAreRefusedOrRead)
{
    const char* numbers[] = {"2147483648", "-2147483649", "9223372036854775808", "-9223372036854775809",
                             "99999999999999999999999", "1e400", "-1e400", "1E2", "-0", "0.0", "00", "+1", "0x10"};
    static const std::regex number(R"(-?\d+)");
    Outcomes outcomes;
    for (const std::string& text : ValidTexts())
        for (std::sregex_iterator it(text.begin(), text.end(), number), end; it != end; ++it)
            for (const char* replacement : numbers)
                outcomes.Feed(std::string(text).replace(it->position(), it->length(), replacement));
    EXPECT_GT(outcomes.refused, 0);
}

TEST(TournamentReaderFuzz, DeepNestingNeitherCrashesNorReads)
{
    const std::string text = TournamentSamples::NewLeague0().ToJson();
    const std::size_t depth = 100000;
    const std::string open(depth, '['), close(depth, ']');
    std::string nestedValue = text;
    nestedValue.replace(nestedValue.find("\"Groups\":4") + 9, 1, open + close);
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
    std::mt19937 random(20240607u);
    Outcomes outcomes;
    for (const std::string& text : ValidTexts())
        for (int round = 0; round < 3000; ++round) {
            std::string mutated = text;
            const int edits = 1 + int(random() % 3);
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

TEST(TournamentReaderFuzz, RenamedAndDroppedKeys)
{
    static const std::regex key(R"re("([A-Za-z]+)":)re");
    Outcomes outcomes;
    for (const std::string& text : ValidTexts())
        for (std::sregex_iterator it(text.begin(), text.end(), key), end; it != end; ++it) {
            std::string flipped = (*it)[1].str();
            for (char& c : flipped)
                c = std::isupper(static_cast<unsigned char>(c)) ? char(std::tolower(c)) : char(std::toupper(c));
            outcomes.Feed(std::string(text).replace((*it)[1].first - text.begin(), flipped.size(), flipped));
            outcomes.Feed(std::string(text).replace((*it)[1].first - text.begin(), 0, "x"));
        }
    EXPECT_GT(outcomes.accepted, 0);
    EXPECT_GT(outcomes.refused, 0);
}
