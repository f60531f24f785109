// The game's steps that save several keys are played from a saved state with
// a power cut played after every file call: the store's files as the disk
// holds them for sure at that moment (what was written since a file's last
// sync gone, a file or a folder entry never synced gone). A start on each must
// find a state the run has at the end of one of its frames (no step half
// kept), and no step that had reached the store before the cut may be
// missing: the player may already have seen it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>
#include "app/TempFolder.h"
#include "platform/services/Log.h"
#include "platform/store/PreferenceStore.h"
#include "support/SqlitePowerCut.h"
#include "support/StepStories.h"

namespace {

class StepsSurvivePowerCuts : public ::testing::TestWithParam<Story> {};

// A step that reached the store: the file calls made by then, and the first
// frame-end state that holds it.
struct Committed {
    int calls;
    std::size_t state;
};

} // namespace

TEST_P(StepsSurvivePowerCuts, EveryCutKeepsEveryStepSavedBeforeIt)
{
    const TempFolder folder;
    const std::string store = folder.File("prefs.sqlite");
    WriteSavedState(GetParam(), store);

    std::vector<StoreState> states;
    std::vector<std::pair<int, StoreState>> writes;  // calls made by then, the store after it
    std::vector<std::size_t> notedBefore;            // states noted by then
    std::vector<SqlitePowerCut::Picture> pictures;
    std::vector<int> pictureAfter;
    {
        SqlitePowerCut cut(store);
        {
            StoryRun run(store);
            platform::PreferenceStore& prefs = run.Engine().Store();
            prefs.OnWritten.Add([&] {
                writes.emplace_back(cut.Calls(), prefs.All());
                notedBefore.push_back(run.States().size());
            });
            GetParam().play(run);
            states = run.States();
        }
        pictures = cut.Pictures();
        for (int call = 1; call <= cut.Calls(); ++call)
            pictureAfter.push_back(cut.PictureAfterCall(call));
    }
    ExpectStoryEnd(GetParam(), ToJson(states.back()));
    ASSERT_FALSE(writes.empty());

    std::vector<Committed> committed;
    for (std::size_t i = 0; i < writes.size(); ++i) {
        const auto from = states.begin() + static_cast<std::ptrdiff_t>(std::max<std::size_t>(notedBefore[i], 1) - 1);
        const auto found = std::find(from, states.end(), writes[i].second);
        ASSERT_NE(found, states.end()) << "write " << i << " leaves a state no frame ends with: "
                                       << ToJson(writes[i].second).dump();
        committed.push_back({writes[i].first, static_cast<std::size_t>(found - states.begin())});
    }

    // Cuts that leave the same files and owe the same steps need one start.
    std::map<std::pair<int, std::size_t>, int> cuts;
    std::size_t owed = 0;  // the first state a cut must not go back before
    std::size_t next = 0;
    for (std::size_t call = 1; call <= pictureAfter.size(); ++call) {
        while (next < committed.size() && committed[next].calls <= static_cast<int>(call))
            owed = committed[next++].state;
        ++cuts[{pictureAfter[call - 1], owed}];
    }
    int lost = 0, torn = 0;
    for (const auto& [cut, count] : cuts) {
        const auto& [picture, owedState] = cut;
        SqlitePowerCut::Restore(store, pictures[static_cast<std::size_t>(picture)]);
        platform::Log log;
        const platform::PreferenceStore next(store, log);
        EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0];
        const StoreState found = next.All();
        const auto at = std::find(states.rbegin(), states.rend(), found);
        if (at == states.rend()) {
            torn += count;
            ADD_FAILURE() << count << " cuts leave a state the run never has: " << ToJson(found).dump();
        } else if (static_cast<std::size_t>(states.rend() - at) - 1 < owedState) {
            lost += count;
            ADD_FAILURE() << count << " cuts go back to " << ToJson(found).dump() << " from "
                          << ToJson(states[owedState]).dump();
        }
    }
    EXPECT_EQ(lost + torn, 0) << "of " << pictureAfter.size() << " cuts";
}

INSTANTIATE_TEST_SUITE_P(Game, StepsSurvivePowerCuts, ::testing::ValuesIn(StepStories()),
                         [](const ::testing::TestParamInfo<Story>& info) { return std::string(info.param.name); });
