#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/scene/ComponentRegistry.h"
#include "tournament/Tournaments/MatchInfo.h"
#include "tournament/Tournaments/TournamentInfo.h"

// Runs the tournament mode: builds a bought tournament, names the user's next
// opponent, records the user's results, simulates the rest of the group,
// decides qualification and the end, and stores the tournament after every
// change. Every scene whose menu offers the tournament holds one, and so does
// the tournament scene; the tournament itself lives in class-wide state that
// carries it across scene loads.
class Tournament : public platform::Component {
public:
    // The user is inside the tournament: set on entering, cleared on leaving
    // and at the tournament's end.
    static inline bool Active = false;
    // Active as it was when this scene's component was created: the scene was
    // entered as a tournament scene, even if the tournament ended in it.
    static inline bool ActiveScene = false;

    // The component of the current scene; none once it is destroyed.
    static Tournament* Instance();
    // The tournament in progress, or none.
    static Tournaments::TournamentInfo* Info();
    // The user's next or current match, or none before the first tournament.
    static Tournaments::MatchInfo* MatchInfo();

    // Price and name of the league the next purchase buys.
    static std::int32_t Price();
    static const std::string& League();
    // What winning it brings: the league the purchase after it buys; none
    // when this is the last league, which is then played again.
    static const std::string* NextLeague();
    static const std::vector<std::string>& GamesNames();

    std::int32_t TeamsCount() const;
    // Whether the stored "tournamentTeamId" names one of the teams; an id
    // outside the list (an edited save) reads as missing, so the choice is
    // offered again.
    bool HasUserTeam() const;
    const std::string& GetTeamName(std::int32_t id) const;
    // The flag sprite's name.
    const std::string& GetTeamFlag(std::int32_t id) const;

    // After a purchase: fixes the user's team (the first choice stays),
    // builds and schedules a new tournament and enters it.
    static void BeginTournament(std::int32_t teamId);
    static void EnterTournament();
    // Leaves for the regular level; the tournament stays stored.
    static void ExitTournament();
    // Records the user's finished match (the game wrote its result into
    // MatchInfo) and decides what follows. The next match is prepared by the
    // component of the next scene.
    static void FinishMatch();
    // Sorts the group in place into standings order: higher scores first,
    // equal scores keeping their order (the group table shows it so too).
    static void SortStandings();

    static void Describe(platform::TypeBuilder<Tournament>& type);

protected:
    void OnCreate() override;

private:
    static std::int32_t TargetLeagueId();
    void CheckSceneValues() const;
    void CreateTournament(std::int32_t userTeamId);
    static void CreateMatch();
    static void PlayFakeMatches();
    static void WriteMatchToTournament(const Tournaments::MatchInfo& match);
    static void SaveTournament();
    const std::string& TeamEntry(const std::vector<std::string>& list, std::int32_t id, const char* what) const;

    std::vector<std::string> _teamsNames;
    std::vector<std::string> _teamsFlags;
    std::vector<std::string> _gamesNames;
    std::vector<std::string> _leaguesNames;
    std::vector<std::int32_t> _leaguesPrices;

    static inline platform::Ref<Tournament> instance_;
    static inline std::optional<Tournaments::TournamentInfo> _info;
    static inline std::optional<Tournaments::MatchInfo> _matchInfo;
};
