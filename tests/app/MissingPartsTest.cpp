// Levels made without a part the game's components work with, one of each
// kind (tests/data/gaps/scenes: the game's templates with one part left out
// or replaced): each run ends with exit 2 and one line naming the file, the
// object and what it lacks. These once ended with a crash or an abort.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include "app/TempFolder.h"
#include "support/RunCommand.h"

namespace fs = std::filesystem;

namespace {

const fs::path kGaps = fs::path(HOCKEY_TEST_DATA) / "gaps";

TEST(MissingParts, EachEndsWithALoadErrorNamingTheObjectAndThePart)
{
    TempFolder folder;
    const fs::path assets = folder.Path() / "assets";
    fs::create_directories(assets);
    fs::copy(fs::path(HOCKEY_SOURCE_ASSETS) / "templates", assets / "templates", fs::copy_options::recursive);
    fs::copy(kGaps / "templates", assets / "templates");
    fs::copy(kGaps / "scenes", assets / "scenes");

    const std::string press = "--input " + (kGaps / "press.json").string();  // starts the match
    const std::string buy = "--input " + (kGaps / "buy.json").string();      // opens the buy panel
    const struct {
        const char* scene;
        std::string args;
        const char* line;
    } cases[] = {
        // found by type in the scene
        {"NoGame", "", "Screens/UIController: UIController needs a Game in the scene"},
        {"PuckWithoutActionCamera", "", "Main Camera: MainCamera needs a PuckActionCamera on the Puck"},
        {"ShootOutWithoutBot", "", "Game: Game needs the bot's Player in the scene"},
        {"ShootOutWithoutGoal", "", "BotPlayer: Player needs a Gates in the scene"},
        {"BotWithoutGoal", press, "BotPlayer: BotPlayerControl needs a Gates in the scene"},
        {"GameWithoutScreens", press, "Game: Game needs a UIController in the scene"},
        {"BuyPanelWithoutTournament", buy, "Screens/Canvas/BuyPanel: BuyPanel needs a Tournament in the scene"},
        // beside it on its own object
        {"TutorialWithoutUser", press, "Tutorial: Tutorial needs the user's Player in the scene"},
        {"PuckWithoutBody", "", "Puck: Puck needs a Rigidbody on its object"},
        {"HalfbackWithoutBody", "", "Halfback: Halfback needs a Rigidbody on its object"},
        // a count the shoot-out divides by
        {"ShootOutWithoutSpawnPoints", "",
         "BullitSpawnPoints: BullitSpawnPoints needs a spawn point among its children"},
        // a reference the file leaves unset; the tutorial's is used only once a
        // finger lets go, which the scene's unload also does
        {"ShootOutWithoutArc", "", "Rink/Goal/Gates: Gates._waypath is not set"},
        {"TutorialWithoutTargetHint", "", "Tutorial: Tutorial._targetPanel is not set"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        const fs::path data = folder.Path() / (std::string("data-") + c.scene);
        const CommandResult run =
            RunCommand(std::string(HOCKEY_EXE) + " --headless --seconds 20 --data-dir " + data.string() + " --assets " +
                       assets.string() + " --scene " + c.scene + " " + c.args);
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_EQ(run.output, "hockey: " + (assets / "scenes" / c.scene).string() + ".json: " + c.line + "\n");
    }
}

} // namespace
