#include "platform/scene/SceneManager.h"
#include "platform/services/Log.h"
#include "platform/ui/Image.h"
#include "tournament/TournamentSamples.h"
#include "ui/ScreensWorld.h"

using Tournaments::TournamentInfo;
using TournamentSamples::Team;

namespace {

const char* kGroupScreen = "Canvas/TournamentMenu/GroupScreen";
// The colour a table row has before the screen paints it. Finding it later means that the row was
// left untouched.
const platform::Color kSceneColour{0.2f, 0.3f, 0.5f, 1.0f};
const platform::Color kGreen{0.0f, 200.0f / 255.0f, 0.0f, 1.0f};
const platform::Color kRed{200.0f / 255.0f, 0.0f, 0.0f, 1.0f};

// League 0 as bought: Slovakia, the user (Finland), Russia, Norway in slots 0 to 3.
TournamentInfo League0(std::vector<Tournaments::TeamInfo> group, std::int32_t played)
{
    TournamentInfo info(0, 4, 2, std::move(group), {Team(4, 0), Team(7, 0)}, 2);
    info.SetUserMatchesPlayed(played);
    return info;
}

// One row of the group table as shown.
struct Row {
    std::string name, flag, score;
    char colour;  // 'G'reen, 'R'ed, 's'cene's, '-' hidden
    bool operator==(const Row&) const = default;
};

// Lets gtest print the rows in words when two tables differ.
std::ostream& operator<<(std::ostream& out, const Row& row)
{
    return out << "{" << row.name << ", " << row.flag << ", " << row.score << ", " << row.colour << "}";
}

// The tournament scene as it comes after a purchase or a match.
class TournamentScreensTest : public ScreensWorld {
protected:
    void Enter(const TournamentInfo& info)
    {
        // Must come before the load, as the scene takes its tournament from the store. Entering
        // again replaces both the stored text and the loaded scene.
        store.SetString(KeySave::tournament, info.ToJson());
        Load("Tournament");
        // A failed ASSERT leaves only this function, and the calling test runs on.
        ASSERT_NE(Tournament::Info(), nullptr);
    }
    // Shows a screen that starts hidden; it fills itself before the next frame's updates.
    void Show(const std::string& path)
    {
        Find(path).SetActive(true);
        engine.Frame();
    }

    std::vector<Row> Table()
    {
        std::vector<Row> rows;
        for (int i = 0; i < 5; ++i) {
            const std::string row = std::string(kGroupScreen) + "/Table/Row" + std::to_string(i);
            const platform::Color c = Get<platform::Image>(row).Color();
            // Whether the row is hidden is asked first, so a hidden row gives '-' whatever its
            // colour. A shown row in none of the three known colours gives '?', which no expected
            // table contains.
            rows.push_back({Label(row + "/Name"), Get<platform::Image>(row + "/Flag").Sprite(), Label(row + "/Score"),
                            !Find(row).ActiveSelf() ? '-'
                            : c == kGreen          ? 'G'
                            : c == kRed            ? 'R'
                            : c == kSceneColour    ? 's'
                                                   : '?'});
        }
        return rows;
    }
    // The rows whose mark of the user's team shows.
    std::vector<int> Marked()
    {
        std::vector<int> rows;
        for (int i = 0; i < 5; ++i)
            if (Find(std::string(kGroupScreen) + "/Table/Row" + std::to_string(i) + "/Mark").ActiveSelf())
                rows.push_back(i);
        return rows;
    }
    // The ids in the order the running tournament holds them now, which shows whether a screen has
    // sorted the list.
    std::vector<std::int32_t> StandingIds()
    {
        std::vector<std::int32_t> ids;
        for (const auto& team : Tournament::Info()->TeamsInGroup())
            ids.push_back(team.Id());
        return ids;
    }
};

TEST_F(TournamentScreensTest, TheGroupTableColoursThePlacesOnlyOnceAMatchIsPlayed)
{
    Enter(League0({Team(5, 0), Team(0, 1), Team(3, 2), Team(9, 3)}, 0));
    Show(kGroupScreen);
    // The user's record has Id 0 but is shown under the chosen team, 2, which is Finland. The
    // fifth row has no team in a group of four, so it is hidden and keeps the scene's own texts.
    EXPECT_EQ(Table(), (std::vector<Row>{{"Slovakia", "flag_slovakia", "0", 's'},
                                         {"Finland", "flag_finland", "0", 's'},
                                         {"Russia", "flag_russia", "0", 's'},
                                         {"Norway", "flag_norway", "0", 's'},
                                         {"team", "", "-", '-'}}));
    EXPECT_EQ(Marked(), std::vector<int>{1}) << "the user's team, wherever it stands";
    EXPECT_EQ(Label(std::string(kGroupScreen) + "/Team1"), "Finland");
    EXPECT_EQ(Label(std::string(kGroupScreen) + "/Team2"), "Slovakia");

    // The user beat Slovakia, Norway beat Russia: equal points keep their order.
    Enter(League0({Team(5, 0, 0, {0}), Team(0, 1, 3, {5}), Team(3, 2, 0, {9}), Team(9, 3, 3, {3})}, 1));
    Show(kGroupScreen);
    EXPECT_EQ(Table(), (std::vector<Row>{{"Finland", "flag_finland", "3", 'G'},
                                         {"Norway", "flag_norway", "3", 'G'},
                                         {"Slovakia", "flag_slovakia", "0", 'R'},
                                         {"Russia", "flag_russia", "0", 'R'},
                                         {"team", "", "-", '-'}}));
    // The user in slot 1 meets slot 0 first and slot 2 next. Russia holds slot 2 and is the
    // opponent now, though it stands last in the table.
    EXPECT_EQ(Label(std::string(kGroupScreen) + "/Team2"), "Russia");
    EXPECT_EQ(Marked(), std::vector<int>{0});
    // The tournament's own list is sorted, not just the rows. It was stored as 5, 0, 3, 9 with 0,
    // 3, 0, 3 points; 0 stays before 9 and 5 before 3.
    EXPECT_EQ(StandingIds(), (std::vector<std::int32_t>{0, 9, 5, 3}));
}

TEST_F(TournamentScreensTest, ATableWithFewerRowsThanTeamsShowsTheBestPlaced)
{
    // League 3, four of eight go on; the user chose Canada.
    Enter(TournamentSamples::MidLeague3());
    // Eight teams share five rows, so the last three are not shown. Four go on, which leaves the
    // fifth row as the only red one.
    Show(kGroupScreen);
    EXPECT_EQ(Table(), (std::vector<Row>{{"France", "flag_france", "6", 'G'},
                                         {"Canada", "flag_canada", "5", 'G'},
                                         {"Czechia", "flag_czechia", "4", 'G'},
                                         {"Latvia", "flag_latvia", "3", 'G'},
                                         {"Russia", "flag_russia", "2", 'R'}}));
}

TEST_F(TournamentScreensTest, AfterTheGroupStageOnlyTheNextMatchIsShown)
{
    // Three matches are played, all that a group of four has, so the next one is the first of the
    // playoff. Its opponent comes from the group: Slovakia, the leader with 7 points.
    Enter(League0({Team(5, 0, 7, {0, 3, 9}), Team(0, 1, 5, {5, 3, 9}), Team(3, 2, 5, {9, 0, 5}),
                   Team(9, 3, 1, {3, 5, 0})},
                  3));
    Show(kGroupScreen);
    EXPECT_FALSE(Find(std::string(kGroupScreen) + "/Table").ActiveSelf());
    EXPECT_EQ(Label(std::string(kGroupScreen) + "/Team1"), "Finland");
    EXPECT_EQ(Label(std::string(kGroupScreen) + "/Team2"), "Slovakia");
    // The row still holds the scene's text, so the table was not filled before it was hidden.
    EXPECT_EQ(Label(std::string(kGroupScreen) + "/Table/Row0/Name"), "team");
}

TEST_F(TournamentScreensTest, TheStageTitleCountsThePlayoffMatchesLeft)
{
    const char* group = "GROUP STAGE";
    const struct {
        TournamentInfo info;
        // League 3 has seven group matches and then five playoff rounds, league 0 has three and
        // three. The title follows from the matches left: after three in league 0, three remain
        // and it is the quarterfinal; after seven in league 3, five remain and it is the round of
        // 32.
        std::vector<const char*> titles;  // by matches played
    } leagues[] = {
        {TournamentSamples::MidLeague3(),
         {group, group, group, group, group, group, group, "ROUND OF 32", "ROUND OF 16", "QUARTERFINAL", "SEMIFINAL",
          "FINAL"}},
        {TournamentSamples::NewLeague0(), {group, group, group, "QUARTERFINAL", "SEMIFINAL", "FINAL"}},
    };
    for (const auto& league : leagues) {
        for (std::size_t played = 0; played < league.titles.size(); ++played) {
            SCOPED_TRACE("league " + std::to_string(league.info.Id()) + ", played " + std::to_string(played));
            // Works on a copy, since the table is constant. Only the count changes; points and
            // opponents stay as in the sample, and the title does not depend on them.
            TournamentInfo info = league.info;
            info.SetUserMatchesPlayed(std::int32_t(played));
            Enter(info);
            EXPECT_EQ(Label("Canvas/TournamentMenu/Stage"), league.titles[played]);
            EXPECT_EQ(Label("Canvas/TournamentMenu/Stage/Shadow"), league.titles[played]);
        }
    }
}

TEST_F(TournamentScreensTest, TheOverviewFillsTheFirstGroupInItsStoredOrder)
{
    Enter(League0({Team(5, 0, 0, {0}), Team(0, 1, 3, {5}), Team(3, 2, 0, {9}), Team(9, 3, 3, {3})}, 1));
    Show("Canvas/Overview");
    EXPECT_FALSE(Find("Canvas/Overview/Group1").ActiveSelf());
    // In stored order Slovakia with 0 points comes before Finland with 3, so a sorted list would
    // fail here.
    const char* shown[][2] = {{"Slovakia", "0"}, {"Finland", "3"}, {"Russia", "0"}, {"Norway", "3"}};
    for (int i = 0; i < 4; ++i) {
        const std::string cell = "Canvas/Overview/Group0/Cell" + std::to_string(i);
        EXPECT_FALSE(Find(cell + "/Empty").ActiveSelf()) << cell;
        EXPECT_TRUE(Find(cell + "/Team").ActiveSelf()) << cell;
        EXPECT_EQ(Label(cell + "/Team/Name"), shown[i][0]);
        EXPECT_EQ(Label(cell + "/Team/Score"), shown[i][1]);
    }
    // A cell holds two children and shows one of them: the fifth has no team, so its empty picture
    // stays on.
    EXPECT_TRUE(Find("Canvas/Overview/Group0/Cell4/Empty").ActiveSelf());
    EXPECT_FALSE(Find("Canvas/Overview/Group0/Cell4/Team").ActiveSelf());
    EXPECT_EQ(StandingIds(), (std::vector<std::int32_t>{5, 0, 3, 9}));

    Click("BackButton");
    EXPECT_FALSE(Find("Canvas/Overview").ActiveSelf());
    Show("Canvas/Overview");
    Click("StartButton");
    EXPECT_TRUE(Tournament::Active);
    EXPECT_EQ(Events("scene_loaded").back()["name"], "Tournament");
    // One load comes from Enter and one from the start button, which loads the same scene again.
    EXPECT_EQ(Events("scene_loaded").size(), 2u);
}

TEST_F(TournamentScreensTest, TheExitButtonLeavesForTheLevelAndKeepsTheTournament)
{
    store.SetInt(KeySave::level, 0);
    Enter(TournamentSamples::NewLeague0());
    // Set by hand because the scene was loaded directly, without the call that enters a
    // tournament; otherwise the check after the click would prove nothing.
    Tournament::Active = true;
    Click("ExitButton");
    EXPECT_FALSE(Tournament::Active);
    EXPECT_EQ(engine.Scenes().ActiveName(), "Level1");
    // Leaving writes nothing new: the stored text is still the same, character for character.
    EXPECT_EQ(store.GetString(KeySave::tournament), TournamentSamples::NewLeague0().ToJson());
}

TEST_F(TournamentScreensTest, WithoutATournamentTheScreensSayWhichOneAndKeepTheirText)
{
    Load("Tournament");
    Show(kGroupScreen);
    EXPECT_EQ(Label("Canvas/TournamentMenu/Stage"), "stage");
    EXPECT_EQ(Label(std::string(kGroupScreen) + "/Team1"), "you");
    // The whole log is compared, so each screen complains once. The stage title is on from the
    // start and comes first; the group screen follows when it is shown.
    EXPECT_EQ(engine.Log().Lines(),
              (std::vector<std::string>{
                  "Canvas/TournamentMenu/Stage: StageText is shown without a tournament",
                  "Canvas/TournamentMenu/GroupScreen: TourGroupPanel is shown without a tournament"}));
}

} // namespace
