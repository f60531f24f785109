// The game's steps that save several keys (a level's settlement, a purchase,
// a tournament's end) are played from a saved state in a child process that is
// killed at every change SQLite makes to the store's files, before it and
// halfway through it. After each kill the next start must find a state that the
// same run, uninterrupted, has at the end of one of its frames: every step is
// over by then, so a state between a step's writes is never one of them.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sys/wait.h>
#include <unistd.h>
#include "app/TempFolder.h"
#include "control/BotPlayerControl.h"
#include "game/Game.h"
#include "game/Match.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Journal.h"
#include "platform/services/Log.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/ClickTarget.h"
#include "support/FileText.h"
#include "support/GameAssets.h"
#include "support/SqliteKillSwitch.h"
#include "tournament/Tournament.h"

namespace fs = std::filesystem;
using platform::PreferenceStore;
using State = std::map<std::string, PreferenceStore::Value>;

namespace {

nlohmann::json ToJson(const State& state)
{
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, value] : state) {
        if (const auto* number = std::get_if<std::int32_t>(&value))
            out[key] = *number;
        else
            out[key] = std::get<std::string>(value);
    }
    return out;
}

// The game on a store file, driven the way a player would, noting the store
// at the end of every frame and after every scene load.
class StoryRun {
public:
    explicit StoryRun(const std::string& storePath) : engine_(Settings(storePath))
    {
        Tournament::Active = false;
        Tournament::ActiveScene = false;
        engine_.Journal().SetKeep(platform::Keep::Everything);
        engine_.OnFrameEnd.Add([this] { Note(); });
        Note();
    }

    void Load(const std::string& scene)
    {
        engine_.Scenes().LoadNow(scene);
        Note();
    }
    // Waits half a second for the panels to open, then taps the button.
    void Click(const std::string& button)
    {
        for (int frame = 0; frame < 30; ++frame)
            engine_.Frame();
        std::string why;
        const auto centre = platform::ClickTarget(engine_.ActiveScene(), button, why);
        if (!centre)
            throw std::runtime_error("cannot click " + button + ": " + why);
        Tap(*centre);
    }
    // The first touch starts the match; the bot is kept still so that only
    // the story scores.
    void StartMatch()
    {
        BotPlayerControl::Instance()->SetEnabled(false);
        Tap({270, 480});
    }
    // Scores the goals and plays on until the match has ended and settled.
    void FinishMatch(int user, int bot)
    {
        Match& match = *Game::Instance()->ActiveMatch();
        for (int i = 0; i < user; ++i)
            match.AddUserScore();
        for (int i = 0; i < bot; ++i)
            match.AddBotScore();
        const auto finishes = [this] {
            int count = 0;
            for (const platform::Journal::Entry& entry : engine_.Journal().Entries())
                count += entry.type == "match_finished";
            return count;
        };
        const int before = finishes();
        for (int frame = 0; finishes() == before; ++frame) {
            if (frame == 10000)
                throw std::runtime_error("the match does not end");
            engine_.Frame();
        }
    }

    const std::vector<State>& States() const { return states_; }

private:
    static platform::EngineSettings Settings(const std::string& storePath)
    {
        platform::EngineSettings settings = GameAssets();
        settings.storePath = storePath;
        return settings;
    }
    void Tap(platform::Vector2 at)
    {
        engine_.Input().Queue({platform::PointerEvent::Type::Down, at});
        engine_.Frame();
        engine_.Input().Queue({platform::PointerEvent::Type::Up, at});
        engine_.Frame();
    }
    void Note()
    {
        State now = engine_.Store().All();
        if (states_.empty() || states_.back() != now)
            states_.push_back(std::move(now));
    }

    platform::Engine engine_;
    std::vector<State> states_;
};

struct Story {
    const char* name;
    State saved;  // the store it starts from
    std::function<void(StoryRun&)> play;
    // What the uninterrupted run leaves: the value's text holds this ("" for absent).
    std::map<std::string, std::string> end;
};

void PrintTo(const Story& story, std::ostream* out)
{
    *out << story.name;
}

// A bronze tournament before its final, the user's team (2) in it.
const char* kBeforeFinal =
    R"({"Id":0,"Groups":4,"TeamsToPlayoff":2,"TeamsInGroup":[)"
    R"({"Id":0,"IdInGroup":0,"Score":9,"PlayedWithIds":[3,7,9]},)"
    R"({"Id":3,"IdInGroup":1,"Score":6,"PlayedWithIds":[0,7,9]},)"
    R"({"Id":7,"IdInGroup":2,"Score":3,"PlayedWithIds":[3,0,9]},)"
    R"({"Id":9,"IdInGroup":3,"Score":0,"PlayedWithIds":[3,7,0]}],)"
    R"("PlayoffTeams":[{"Id":5,"IdInGroup":0,"Score":0,"PlayedWithIds":[]},)"
    R"({"Id":12,"IdInGroup":0,"Score":0,"PlayedWithIds":[]}],"UserTeamId":2,"UserMatchesPlayed":5})";

void PlayTheFinal(StoryRun& run, int user, int bot)
{
    run.Load("ClassicLevel");
    run.Click("TournamentButton");
    run.StartMatch();
    run.FinishMatch(user, bot);
}

const Story kStories[] = {
    {"ArcadeLevelThenAPurchaseThenAGroupMatch",
     {{"level", 4}, {"coins", 90}},
     [](StoryRun& run) {
         run.Load("ClassicLevel");
         run.StartMatch();
         run.FinishMatch(2, 1);  // level 5 and 50 coins
         run.Load("ClassicLevel");
         run.Click("TournamentButton");
         run.Click("BuyButton");
         run.Click("ConfirmButton");  // 100 coins, the team and the tournament
         run.StartMatch();
         run.FinishMatch(1, 0);  // the first group match recorded
     },
     {{"level", "5"}, {"coins", "40"}, {"tournamentTeamId", "0"}, {"tournament", R"("UserMatchesPlayed":1)"}}},
    {"TournamentFinalWon",
     {{"level", 4}, {"coins", 0}, {"tournamentTeamId", 2}, {"tournament", kBeforeFinal}, {"tournamentsWin", 1}},
     [](StoryRun& run) { PlayTheFinal(run, 1, 0); },
     {{"level", "4"}, {"tournament", ""}, {"tournamentsWin", "2"}, {"botSubstractLevel", ""}}},
    {"TournamentFinalLost",
     {{"level", 4}, {"coins", 0}, {"tournamentTeamId", 2}, {"tournament", kBeforeFinal}, {"tournamentsWin", 1}},
     [](StoryRun& run) { PlayTheFinal(run, 0, 1); },
     {{"level", "4"}, {"tournament", ""}, {"tournamentsWin", "1"}, {"botSubstractLevel", "-1"}}},
};

class StepsSurviveKills : public ::testing::TestWithParam<Story> {
protected:
    struct Reference {
        std::vector<State> states;
        int changes = 0;
    };

    // Plays the story on a copy of the saved store in a child process; its
    // exit status (or the signal that stopped it).
    int PlayInChild(const std::string& store, int killAt, bool halfway, const std::string& resultFile)
    {
        for (const char* beside : {"-wal", "-shm"})
            fs::remove(store + beside);
        fs::copy_file(Seed(), store, fs::copy_options::overwrite_existing);
        const pid_t child = fork();
        if (child < 0)
            throw std::runtime_error("cannot fork");
        if (child == 0) {
            int status = 0;
            try {
                SqliteKillSwitch::Install(killAt, halfway);
                std::vector<State> states;
                {
                    StoryRun run(store);
                    GetParam().play(run);
                    states = run.States();
                }  // the store closes here: its last changes are stopping points too
                nlohmann::json result = {{"changes", SqliteKillSwitch::Changes()}, {"states", nlohmann::json::array()}};
                for (const State& state : states)
                    result["states"].push_back(ToJson(state));
                std::ofstream(resultFile) << result.dump();
            } catch (const std::exception& e) {
                std::ofstream(resultFile) << e.what();
                status = 3;
            }
            _exit(status);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status);
    }

    std::string Seed() const { return folder_.File("seed.sqlite"); }

    void WriteSeed()
    {
        platform::Log log;
        PreferenceStore store(Seed(), log);
        for (const auto& [key, value] : GetParam().saved) {
            if (const auto* number = std::get_if<std::int32_t>(&value))
                store.SetInt(key, *number);
            else
                store.SetString(key, std::get<std::string>(value));
        }
    }

    TempFolder folder_;
};

} // namespace

TEST_P(StepsSurviveKills, EveryKillLeavesAStateOfTheUninterruptedRun)
{
    WriteSeed();
    const std::string store = folder_.File("prefs.sqlite");
    const std::string result = folder_.File("result.json");
    ASSERT_EQ(PlayInChild(store, 0, false, result), 0) << FileText(result);
    const nlohmann::json reference = nlohmann::json::parse(FileText(result));
    std::set<std::string> passed;
    for (const auto& state : reference["states"])
        passed.insert(state.dump());

    // The uninterrupted run plays the steps the story is about.
    const auto& last = reference["states"].back();
    for (const auto& [key, text] : GetParam().end) {
        const std::string found = last.contains(key) ? (last[key].is_string() ? last[key].get<std::string>()
                                                                               : last[key].dump())
                                                     : "";
        if (text.empty())
            EXPECT_EQ(found, "") << key;
        else
            EXPECT_NE(found.find(text), std::string::npos) << key << " is " << found;
    }

    const int changes = reference["changes"];
    ASSERT_GT(changes, 0);
    std::set<std::string> reached;
    for (int at = 1; at <= changes; ++at) {
        for (const bool halfway : {false, true}) {
            SCOPED_TRACE("killed " + std::string(halfway ? "halfway through" : "before") + " change " +
                         std::to_string(at) + " of " + std::to_string(changes));
            ASSERT_EQ(PlayInChild(store, at, halfway, result), -SIGKILL) << FileText(result);
            platform::Log log;
            PreferenceStore next(store, log);
            EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0];
            const std::string state = ToJson(next.All()).dump();
            EXPECT_TRUE(passed.count(state)) << "a state the uninterrupted run never has: " << state;
            reached.insert(state);
        }
    }
    // Each state the run passes through is the one left by some kill: the
    // stops fell before, inside and after every step.
    for (const std::string& state : passed)
        EXPECT_TRUE(reached.count(state)) << "no kill left " << state;
}

INSTANTIATE_TEST_SUITE_P(Game, StepsSurviveKills, ::testing::ValuesIn(kStories),
                         [](const ::testing::TestParamInfo<Story>& info) { return std::string(info.param.name); });
