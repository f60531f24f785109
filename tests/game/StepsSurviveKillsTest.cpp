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
#include <nlohmann/json.hpp>
#include <set>
#include <sys/wait.h>
#include <unistd.h>
#include "app/TempFolder.h"
#include "platform/services/Log.h"
#include "platform/store/PreferenceStore.h"
#include "support/FileText.h"
#include "support/SqliteKillSwitch.h"
#include "support/StepStories.h"

namespace fs = std::filesystem;
using platform::PreferenceStore;

namespace {

class StepsSurviveKills : public ::testing::TestWithParam<Story> {
protected:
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
                std::vector<StoreState> states;
                {
                    StoryRun run(store);
                    GetParam().play(run);
                    states = run.States();
                }  // the store closes here: its last changes are stopping points too
                nlohmann::json result = {{"changes", SqliteKillSwitch::Changes()}, {"states", nlohmann::json::array()}};
                for (const StoreState& state : states)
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

    TempFolder folder_;
};

} // namespace

TEST_P(StepsSurviveKills, EveryKillLeavesAStateOfTheUninterruptedRun)
{
    WriteSavedState(GetParam(), Seed());
    const std::string store = folder_.File("prefs.sqlite");
    const std::string result = folder_.File("result.json");
    ASSERT_EQ(PlayInChild(store, 0, false, result), 0) << FileText(result);
    const nlohmann::json reference = nlohmann::json::parse(FileText(result));
    std::set<std::string> passed;
    for (const auto& state : reference["states"])
        passed.insert(state.dump());

    // The uninterrupted run plays the steps the story is about.
    ExpectStoryEnd(GetParam(), reference["states"].back());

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

INSTANTIATE_TEST_SUITE_P(Game, StepsSurviveKills, ::testing::ValuesIn(StepStories()),
                         [](const ::testing::TestParamInfo<Story>& info) { return std::string(info.param.name); });
