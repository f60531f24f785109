#include "support/StepStories.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include "control/BotPlayerControl.h"
#include "game/Game.h"
#include "game/Match.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Journal.h"
#include "platform/services/Log.h"
#include "platform/ui/ClickTarget.h"
#include "support/ClassWideState.h"
#include "support/GameAssets.h"

nlohmann::json ToJson(const StoreState& state)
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

namespace {

platform::EngineSettings Settings(const std::string& storePath)
{
    platform::EngineSettings settings = GameAssets();
    settings.storePath = storePath;
    return settings;
}

} // namespace

StoryRun::StoryRun(const std::string& storePath) : engine_(Settings(storePath))
{
    ResetClassWideState();
    engine_.Journal().SetKeep(platform::Keep::Everything);
    engine_.OnFrameEnd.Add([this] { Note(); });
    Note();
}

void StoryRun::Load(const std::string& scene)
{
    engine_.Scenes().LoadNow(scene);
    Note();
}

void StoryRun::Click(const std::string& button)
{
    for (int frame = 0; frame < 30; ++frame)
        engine_.Frame();
    std::string why;
    const auto centre = platform::ClickTarget(engine_.ActiveScene(), button, why);
    if (!centre)
        throw std::runtime_error("cannot click " + button + ": " + why);
    Tap(*centre);
}

void StoryRun::StartMatch()
{
    BotPlayerControl::Instance()->SetEnabled(false);
    Tap({270, 480});
}

void StoryRun::FinishMatch(int user, int bot)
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

void StoryRun::Tap(platform::Vector2 at)
{
    engine_.Input().Queue({platform::PointerEvent::Type::Down, at});
    engine_.Frame();
    engine_.Input().Queue({platform::PointerEvent::Type::Up, at});
    engine_.Frame();
}

void StoryRun::Note()
{
    StoreState now = engine_.Store().All();
    if (states_.empty() || states_.back() != now)
        states_.push_back(std::move(now));
}

void PrintTo(const Story& story, std::ostream* out)
{
    *out << story.name;
}

namespace {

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

} // namespace

const std::vector<Story>& StepStories()
{
    static const std::vector<Story> stories = {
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
    return stories;
}

void WriteSavedState(const Story& story, const std::string& path)
{
    platform::Log log;
    platform::PreferenceStore store(path, log);
    for (const auto& [key, value] : story.saved) {
        if (const auto* number = std::get_if<std::int32_t>(&value))
            store.SetInt(key, *number);
        else
            store.SetString(key, std::get<std::string>(value));
    }
}

void ExpectStoryEnd(const Story& story, const nlohmann::json& last)
{
    for (const auto& [key, text] : story.end) {
        const std::string found = last.contains(key) ? (last[key].is_string() ? last[key].get<std::string>()
                                                                               : last[key].dump())
                                                     : "";
        if (text.empty())
            EXPECT_EQ(found, "") << key;
        else
            EXPECT_NE(found.find(text), std::string::npos) << key << " is " << found;
    }
}
