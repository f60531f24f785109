#include "platform/scene/SceneManager.h"
#include "platform/ui/Dropdown.h"
#include "ui/DebugLevelSelect.h"
#include "ui/ScreensWorld.h"

namespace {

class DebugLevelSelectTest : public ScreensWorld {
protected:
    platform::Dropdown& Select() { return Get<platform::Dropdown>("Canvas/LevelSelect"); }
};

TEST_F(DebugLevelSelectTest, ListsTheWholeBuildAndSelectsTheActiveSceneWithoutALoad)
{
    Load("Level1");
    platform::Scene* scene = &engine.ActiveScene();
    std::vector<std::string> captions;
    for (const platform::DropdownOption& option : Select().Options())
        captions.push_back(option.text);
    EXPECT_EQ(captions, (std::vector<std::string>{"Loader", "Level1", "Level2", "Level3", "Level4", "Level5",
                                                  "Level6", "Level7", "Level8", "Level9", "Level10", "Tournament"}));
    EXPECT_EQ(Select().Value(), 1);
    EXPECT_EQ(Label("Canvas/LevelSelect/Caption"), "Level1");

    EXPECT_FALSE(engine.Scenes().LoadPending());
    Frames(3);
    EXPECT_EQ(&engine.ActiveScene(), scene);
    EXPECT_EQ(Events("scene_loaded").size(), 1u);
    EXPECT_EQ(Get<DebugLevelSelect>("Canvas/LevelSelect").GetSceneName(12), "Scene 12");
}

TEST_F(DebugLevelSelectTest, APickLoadsThatSceneAndLeavesTheProgressAlone)
{
    store.SetInt(KeySave::coins, 5);
    Load("Level1");
    Select().SetValue(11);
    EXPECT_EQ(Frame(), "Tournament");

    // The loader then loads the level of the saved counter, absent here.
    Load("Level1");
    Select().SetValue(0);
    EXPECT_EQ(Frame(), "Loader");
    EXPECT_EQ(Frame(), "Level1");
    EXPECT_FALSE(store.HasKey(KeySave::level));
    EXPECT_EQ(store.GetInt(KeySave::coins), 5);
    EXPECT_EQ(Select().Value(), 1);
}

// Where a recording can be saved, the list ends with the entry that saves it,
// which asks for the file and stays in the scene.
TEST_F(DebugLevelSelectTest, TheSaveEntrySavesTheSessionAndLoadsNothing)
{
    int saved = 0;
    struct Listener {
        int& saved;
        void Save() { ++saved; }
    } listener{saved};
    DebugLevelSelect::OnSaveSession.Add(&listener, &Listener::Save);
    Load("Level1");
    const auto& options = Select().Options();
    ASSERT_EQ(options.size(), 13u);
    EXPECT_EQ(options.back().text, DebugLevelSelect::kSaveSession);
    Select().SetValue(12);
    DebugLevelSelect::OnSaveSession.Remove(&listener, &Listener::Save);
    EXPECT_EQ(saved, 1);
    EXPECT_FALSE(engine.Scenes().LoadPending());
    EXPECT_EQ(Select().Value(), 1);
    EXPECT_EQ(Frame(), "Level1");
}

// Without anyone to save it, the list holds the build alone.
TEST_F(DebugLevelSelectTest, NoSaveEntryWithoutARecording)
{
    Load("Level1");
    EXPECT_EQ(Select().Options().size(), 12u);
}

} // namespace
