#pragma once
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>
#include "tournament/Tournaments/TournamentInfo.h"
#include "tournament/TournamentSamples.h"

// Valid stored tournaments, mutated versions of them, and the schedule's
// invariants, for the reader and controller tests.
namespace TournamentMutants {

// Where a piece of a text starts and how long it is.
struct Span {
    std::size_t at, length;
};

// The names of the keys of a stored text (its only strings), without quotes.
inline std::vector<Span> KeyNames(const std::string& text)
{
    std::vector<Span> keys;
    for (std::size_t open = text.find('"'); open != std::string::npos; open = text.find('"', open + 1)) {
        const std::size_t close = text.find('"', open + 1);
        if (close == std::string::npos)
            break;
        if (close + 1 < text.size() && text[close + 1] == ':')
            keys.push_back({open + 1, close - open - 1});
        open = close;
    }
    return keys;
}

// The integers of a stored text, a leading minus included.
inline std::vector<Span> Integers(const std::string& text)
{
    std::vector<Span> numbers;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool minus = text[i] == '-' && i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1]));
        if (!minus && !std::isdigit(static_cast<unsigned char>(text[i])))
            continue;
        std::size_t end = i + 1;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
            ++end;
        numbers.push_back({i, end - i});
        i = end - 1;
    }
    return numbers;
}

inline std::vector<std::string> ValidTexts()
{
    return {TournamentSamples::NewLeague0().ToJson(), TournamentSamples::MidLeague3().ToJson()};
}

// What a stored tournament must satisfy for the schedule to be played out,
// written out here on its own so the reader's checks are not tested against
// themselves.
inline std::string BrokenInvariant(const Tournaments::TournamentInfo& info, std::int32_t teamsCount)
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

// The text with one value of its tree (containers included) replaced by a
// value of another type or size, for every value and every replacement.
inline std::vector<std::string> SwappedValues(const std::string& text)
{
    using Json = nlohmann::ordered_json;
    const Json swaps[] = {"7", true, nullptr, 1.5, Json::array(), Json::object(), -1, 0, 1, 3, 2147483647,
                          -2147483648LL, 4294967295ULL};
    const Json tree = Json::parse(text);
    std::vector<Json::json_pointer> paths;
    std::vector<std::pair<Json::json_pointer, const Json*>> stack{{Json::json_pointer(), &tree}};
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
    std::vector<std::string> mutants;
    for (const auto& path : paths)
        for (const auto& swap : swaps) {
            Json mutated = tree;
            mutated[path] = swap;
            mutants.push_back(mutated.dump());
        }
    return mutants;
}

// The text with one key's case flipped, and with one key renamed so that it
// matches nothing, for every key.
inline std::vector<std::string> RenamedKeys(const std::string& text)
{
    std::vector<std::string> mutants;
    for (const Span& key : KeyNames(text)) {
        std::string flipped = text.substr(key.at, key.length);
        for (char& c : flipped)
            c = std::isupper(static_cast<unsigned char>(c)) ? char(std::tolower(c)) : char(std::toupper(c));
        mutants.push_back(std::string(text).replace(key.at, key.length, flipped));
        mutants.push_back(std::string(text).replace(key.at, 0, "x"));
    }
    return mutants;
}

} // namespace TournamentMutants
