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

} // namespace
