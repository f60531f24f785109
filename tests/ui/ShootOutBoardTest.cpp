#include "game/BullitMatch.h"
#include "platform/render/Bitmap.h"
#include "platform/render/TextureLibrary.h"
#include "platform/scene/SceneLoader.h"
#include "platform/services/Log.h"
#include "platform/ui/Image.h"
#include "ui/HudWorld.h"

namespace {

// The parts 0, 0.5 and 1 are exact in a float, so Marks can compare colours with ==.
const platform::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
const platform::Color kOrange{1.0f, 0.5f, 0.0f, 1.0f};
const char* kBoard = "Canvas/GamePanel/Bullit/";

// The in-match panel of the test level, switched to the shoot-out board as
// a tournament draw does it.
class ShootOutBoard : public HudWorld {
protected:
    void Start()
    {
        Load("Arcade");
        FirstTouch();
        shootOut = Game::CreateMatch(MatchType::Bullit);
        Game::OnMatchChange.Raise(*shootOut);
    }
    // Five slots: G a goal (green disc), O a miss (orange cross), . unused.
    std::string Marks(const std::string& bar)
    {
        std::string shown;
        for (int i = 0; i < 5; ++i) {
            platform::SceneObject& mark = Find(kBoard + bar + "/Slot" + std::to_string(i) + "/Mark");
            const platform::Image& image = *mark.GetComponent<platform::Image>();
            const bool goal = image.Color() == kGreen && image.Sprite() == "Disc";
            const bool miss = image.Color() == kOrange && image.Sprite() == "Cross";
            // A hidden mark counts as unused whatever image it carries. A visible one needs colour
            // and sprite to agree, so a green cross gives '?' and fails the comparison.
            shown += !mark.ActiveSelf() ? '.' : goal ? 'G' : miss ? 'O' : '?';
        }
        return shown;
    }
    static void Attacks(platform::Event<bool>& side, const std::string& results)
    {
        for (char result : results)
            side.Raise(result == 'G');
    }

    // Owns the match that OnMatchChange hands out by reference, so that it lives on after Start
    // returns.
    std::unique_ptr<Match> shootOut;
};

TEST_F(ShootOutBoard, ThreeAttacksAreAlwaysMarkedThenAMissOnlyOnceAFourthMarkStands)
{
    // With three marks standing, a miss leaves no mark and a goal takes the fourth slot; with
    // four, either result takes the fifth; with five, nothing changes. So MMMMMG gives OOO, drops
    // two misses and then marks the goal: OOOG. In GGGGMMM the first miss fills the last slot and
    // the other two are dropped.
    const struct {
        const char* attacks;  // G goal, M miss, in order
        const char* marks;
    } cases[] = {
        {"GMG", "GOG.."},   {"GMGM", "GOG.."},   {"GMGG", "GOGG."},    {"GMGGM", "GOGGO"},
        {"MMMMMG", "OOOG."}, {"GGGGMMM", "GGGGO"}, {"MMMGGGGGG", "OOOGG"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attacks);
        Start();
        EXPECT_TRUE(Shown("Canvas/GamePanel/Bullit"));
        EXPECT_FALSE(Shown("Canvas/GamePanel/Classic"));
        EXPECT_EQ(Label(std::string(kBoard) + "UserName"), "You");
        EXPECT_EQ(Label(std::string(kBoard) + "BotName"), "Bot");
        Attacks(BullitMatch::OnUserTurnEnd, c.attacks);
        EXPECT_EQ(Marks("UserPoints"), c.marks);
        EXPECT_EQ(Marks("BotPoints"), ".....");
    }
    // The streamed front() runs only when the check fails, which is when there is a line to take.
    EXPECT_TRUE(engine.Log().Lines().empty()) << engine.Log().Lines().front();
}

TEST_F(ShootOutBoard, EachSideCountsItsOwnMarks)
{
    Start();
    Attacks(BullitMatch::OnUserTurnEnd, "GG");
    Attacks(BullitMatch::OnBotTurnEnd, "MGM");
    Attacks(BullitMatch::OnUserTurnEnd, "MM");
    Attacks(BullitMatch::OnBotTurnEnd, "M");
    // The user's attacks add up to G, G, M, M: the third is marked, the fourth is a miss after
    // three marks and is dropped. The bot's M, G, M, M ends the same way, although the two sides
    // took turns.
    EXPECT_EQ(Marks("UserPoints"), "GGO..");
    EXPECT_EQ(Marks("BotPoints"), "OGO..");
}

TEST_F(ShootOutBoard, TheSwitcherShowsTheGroupOfTheMatchTypeAndAHiddenBoardStopsListening)
{
    const struct {
        MatchType type;
        bool classic, bullit, bonus;
    } cases[] = {
        {MatchType::Bullit, false, true, false},
        {MatchType::Classic, true, false, false},
        {MatchType::CoinsMultiplier, false, false, true},
        {MatchType::Tutorial, false, false, false},
    };
    Start();
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.type));
        const std::unique_ptr<Match> match = Game::CreateMatch(c.type);
        Game::OnMatchChange.Raise(*match);
        EXPECT_EQ(Shown("Canvas/GamePanel/Classic"), c.classic);
        EXPECT_EQ(Shown("Canvas/GamePanel/Bullit"), c.bullit);
        EXPECT_EQ(Shown("Canvas/GamePanel/Bonus"), c.bonus);
        // Start has already shown the board once, so a count of 1 also proves that announcing a
        // second shoot-out does not subscribe it twice.
        EXPECT_EQ(BullitMatch::OnUserTurnEnd.Count(), c.bullit ? 1u : 0u);
        EXPECT_EQ(BullitMatch::OnBotTurnEnd.Count(), c.bullit ? 1u : 0u);
    }
}

TEST_F(ShootOutBoard, NothingIsLeftListeningOnceTheLevelIsGone)
{
    Start();
    // Without this the checks for empty events below would also pass if the board had never
    // subscribed.
    ASSERT_FALSE(BullitMatch::OnUserTurnEnd.Empty());
    Load("Loader");
    EXPECT_TRUE(BullitMatch::OnUserTurnEnd.Empty());
    EXPECT_TRUE(BullitMatch::OnBotTurnEnd.Empty());
    EXPECT_TRUE(Game::OnMatchChange.Empty());
}

// Players who tell green from orange poorly still see a disc against a cross.
TEST(ShootOutMarks, AGoalAndAMissDifferInShape)
{
    const platform::Bitmap disc = platform::TextureLibrary::SolidDisc(64);
    const platform::Bitmap cross = platform::TextureLibrary::Cross(64);
    // Maps -1..1 across the bitmap to pixels 0..63: 0 gives 32, 0.7 gives 54 and 0.97 gives 63,
    // the last one. An input of 1 would give 64, outside the bitmap.
    const auto cover = [](const platform::Bitmap& b, float x, float y) {
        return b.Pixel(int((x + 1.0f) * 32.0f), int((y + 1.0f) * 32.0f)).a;
    };
    const struct {
        float x, y, disc, cross;
    } points[] = {
        {0.0f, 0.0f, 1, 1},    // both cover the middle
        {0.0f, 0.7f, 1, 0},    // above the middle: only the disc
        {-0.7f, 0.0f, 1, 0},   // beside it
        {0.5f, 0.5f, 1, 1},    // on a diagonal: both
        {-0.5f, 0.5f, 1, 1},
        {0.7f, 0.7f, 0, 1},    // towards a corner: only the cross's bar
        {0.97f, 0.97f, 0, 0},  // the corner itself: neither
    };
    for (const auto& p : points) {
        EXPECT_NEAR(cover(disc, p.x, p.y), p.disc, 0.01f) << p.x << ", " << p.y;
        EXPECT_NEAR(cover(cross, p.x, p.y), p.cross, 0.01f) << p.x << ", " << p.y;
    }
}

} // namespace

namespace {

// Shown before any match exists (no game yet): nothing changes until the
// game installs one.
TEST(MatchInfoSwitcher, WaitsForTheFirstMatch)
{
    platform::Engine engine;
    platform::Scene& scene = engine.ActiveScene();
    // Classic and Bonus both start active, a mix that none of the match types tried above leaves
    // behind, so a switch made too early would show.
    const nlohmann::json doc = nlohmann::json::parse(R"({"objects": [{"name": "Hud",
        "components": [{"type": "MatchInfo", "_classicMatch": "Hud/Classic", "_bullitMatch": "Hud/Bullit",
                        "_coinsMultiplierMatch": "Hud/Bonus"}],
        "children": [{"name": "Classic"}, {"name": "Bullit", "active": false}, {"name": "Bonus"}]}]})");
    platform::SceneLoader loader(engine.Scenes());
    for (platform::SceneObject* root : loader.BuildScene(scene, doc, "switcher.json"))
        scene.Create(*root);
    engine.Frame();
    const auto shown = [&](const char* group) { return scene.Find(std::string("Hud/") + group)->ActiveSelf(); };
    EXPECT_TRUE(shown("Classic"));
    EXPECT_FALSE(shown("Bullit"));
    EXPECT_TRUE(shown("Bonus"));
    EXPECT_TRUE(engine.Log().Lines().empty());

    const std::unique_ptr<Match> shootOut = Game::CreateMatch(MatchType::Bullit);
    Game::OnMatchChange.Raise(*shootOut);
    EXPECT_FALSE(shown("Classic"));
    EXPECT_TRUE(shown("Bullit"));
    EXPECT_FALSE(shown("Bonus"));
}

} // namespace
