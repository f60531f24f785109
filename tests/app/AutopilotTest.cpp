#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include "app/Autopilot.h"
#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/TempFolder.h"
#include "control/Joystick.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "rink/Player.h"
#include "rink/Puck.h"

namespace {

std::vector<std::string> taps;  // the handlers the autopilot's taps reached

// Stands in for the menu and the result panels: the handlers the game's
// buttons call, each noting its tap.
class AutopilotProbe : public platform::Component {
public:
    void OnTournament_BtnClick()
    {
        taps.push_back("tournament");
        _buyPanel->SetActive(true);
    }
    void OnExitTournament_BtnClick() { taps.push_back("exit"); }
    void OnWinPanel_BtnClick()
    {
        taps.push_back("next");
        Object().Scene().Find("Canvas/ClassicWin")->SetActive(false);
    }
    static void Describe(platform::TypeBuilder<AutopilotProbe>& t)
    {
        t.Field("_buyPanel", &AutopilotProbe::_buyPanel)
            .Method("OnTournament_BtnClick", &AutopilotProbe::OnTournament_BtnClick)
            .Method("OnExitTournament_BtnClick", &AutopilotProbe::OnExitTournament_BtnClick)
            .Method("OnWinPanel_BtnClick", &AutopilotProbe::OnWinPanel_BtnClick);
    }

private:
    platform::Ref<platform::SceneObject> _buyPanel;
};

// Stands in for the tournament buy panel.
class AutopilotBuyProbe : public platform::Component {
public:
    // Buying leaves for the tournament: the panel goes with the screen.
    void OnBuy_BtnClick()
    {
        taps.push_back("buy");
        Object().SetActive(false);
    }
    void OnClose_BtnClick()
    {
        taps.push_back("close");
        Object().SetActive(false);
    }
    static void Describe(platform::TypeBuilder<AutopilotBuyProbe>& t)
    {
        t.Method("OnBuy_BtnClick", &AutopilotBuyProbe::OnBuy_BtnClick)
            .Method("OnClose_BtnClick", &AutopilotBuyProbe::OnClose_BtnClick);
    }
};

} // namespace

HOCKEY_COMPONENT(AutopilotProbe, AutopilotProbe);
HOCKEY_COMPONENT(AutopilotBuyProbe, AutopilotBuyProbe);

namespace {

// Screens with the buttons that lead on, and the autopilot tapping them.
class AutopilotButtons : public ::testing::Test {
protected:
    AutopilotButtons()
    {
        taps.clear();
        engine.Input().SetScreenSize(540, 960);
        engine.OnFrameStart.Add([this] { autopilot.QueueDue(); });
    }
    static platform::EngineSettings Settings()
    {
        platform::EngineSettings settings;
        settings.assetsDir = std::string(HOCKEY_TEST_DATA) + "/autopilot";
        return settings;
    }
    void RunFor(double seconds)
    {
        const double end = engine.Clock().UnscaledTime() + seconds;
        while (engine.Clock().UnscaledTime() < end)
            engine.Frame();
    }
    platform::SceneObject& Find(const std::string& path) { return *engine.ActiveScene().Find(path); }
    void Interactable(const std::string& panel, bool value)
    {
        Find(panel).GetComponent<platform::CanvasGroup>()->SetInteractable(value);
    }

    platform::Engine engine{Settings()};
    Autopilot autopilot{engine, 3};
};

TEST_F(AutopilotButtons, NextButtonIsTappedOnlyOnceItsPanelAcceptsInput)
{
    engine.Scenes().LoadNow("Result");
    RunFor(2.0);
    EXPECT_TRUE(taps.empty()) << "the panel is hidden";
    Find("Canvas/ClassicWin").SetActive(true);
    RunFor(2.0);
    EXPECT_TRUE(taps.empty()) << "the panel is still opening";
    Interactable("Canvas/ClassicWin", true);
    RunFor(2.0);
    EXPECT_EQ(taps, std::vector<std::string>{"next"});
}

TEST_F(AutopilotButtons, TournamentButtonOnceAScreenThenBuyOrCloseByTheBuyButton)
{
    struct Case {
        bool affordable;
        std::vector<std::string> expected;
    };
    for (const Case& c : {Case{true, {"tournament", "buy"}}, Case{false, {"tournament", "close"}}}) {
        SCOPED_TRACE(c.affordable ? "enough coins" : "too few coins");
        taps.clear();
        engine.Scenes().LoadNow("Menu");
        Find("Canvas/BuyPanel/BuyButton").GetComponent<platform::Button>()->SetInteractable(c.affordable);
        RunFor(2.0);
        ASSERT_EQ(taps, std::vector<std::string>{"tournament"}) << "the buy panel is opening";
        Interactable("Canvas/BuyPanel", true);
        RunFor(1.5);
        EXPECT_EQ(taps.size(), 2u);
        if (!c.affordable) {
            // Once closed, the panel is not opened again in this screen, and
            // the exit button is never a way on.
            RunFor(5.0);
        }
        EXPECT_EQ(taps, c.expected);
    }
}

} // namespace

namespace {

// The autopilot's hand in a real match: the pull of each of its shots at the
// release, beside the pull of the frame before and the puck's flight.
class ShotWatch {
public:
    struct Release {
        float turnDegrees;    // how far the pull turned in the release frame
        float flightDegrees;  // between the pull at the release and the puck's flight
        bool carriedAtPress;  // a shot from the press on, not a dash that took the puck on the way
    };

    ShotWatch()
    {
        Joystick::OnDown.Add(this, &ShotWatch::Joystick_OnDown);
        Joystick::OnMove.Add(this, &ShotWatch::Joystick_OnMove);
        Joystick::OnDirectionUp.Add(this, &ShotWatch::Joystick_OnDirectionUp);
    }
    ~ShotWatch()
    {
        Joystick::OnDown.Remove(this, &ShotWatch::Joystick_OnDown);
        Joystick::OnMove.Remove(this, &ShotWatch::Joystick_OnMove);
        Joystick::OnDirectionUp.Remove(this, &ShotWatch::Joystick_OnDirectionUp);
    }

    void AfterFrame()
    {
        if (!pending_)
            return;
        pending_ = false;
        const platform::Vector3 v = Puck::Instance()->Rigidbody()->Velocity();
        const float flight = Degrees(platform::Vector2(v.x, v.z), release_);
        releases.push_back({Degrees(lastMove_, release_), flight, carriedAtPress_});
    }

    std::vector<Release> releases;

private:
    static float Degrees(platform::Vector2 a, platform::Vector2 b)
    {
        const float c = glm::dot(platform::Normalized(a), platform::Normalized(b));
        return glm::degrees(std::acos(std::clamp(c, -1.0f, 1.0f)));
    }
    void Joystick_OnDown() { carriedAtPress_ = Player::User() && Player::User()->OwningPuck(); }
    void Joystick_OnMove(platform::Vector2 pull) { lastMove_ = pull; }
    void Joystick_OnDirectionUp(platform::Vector2 pull)
    {
        release_ = pull;
        pending_ = Player::User() && Player::User()->OwningPuck();
    }

    platform::Vector2 lastMove_{0.0f};
    platform::Vector2 release_{0.0f};
    bool carriedAtPress_ = false;
    bool pending_ = false;
};

// About half of the shots pressed with the puck are let go while the finger still turns, at the
// rate of a real drag, and every shot flies along the pull it was let go with.
TEST(AutopilotHand, LetsGoOfSomeShotsWhileTurningAndEachFliesAlongItsPull)
{
    ShotWatch watch;
    for (const std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        const TempFolder data;
        CommandLine line;
        line.headless = true;
        line.autoplay = true;
        line.scene = "ClassicLevel";
        line.seed = seed;
        line.dataDir = data.Path().string();
        line.assetsDir = HOCKEY_SOURCE_ASSETS;
        GameSession session(line, "hockey");
        session.LoadFirstScene();
        while (session.Engine().Clock().UnscaledTime() < 60.0) {
            session.Engine().Frame();
            watch.AfterFrame();
        }
    }
    ASSERT_GE(watch.releases.size(), 30u);
    // The hand chooses to sweep when it presses with the puck; a dash that
    // takes the puck on the way is let go as it was aimed.
    int carried = 0;
    int turning = 0;
    for (const ShotWatch::Release& r : watch.releases) {
        EXPECT_LE(r.flightDegrees, 1.0f) << "a shot let go turning " << r.turnDegrees << " degrees a frame";
        EXPECT_LE(r.turnDegrees, 16.5f);
        if (r.carriedAtPress)
            ++carried;
        if (r.turnDegrees > 0.5f) {
            EXPECT_TRUE(r.carriedAtPress) << "a dash let go still turning";
            ++turning;
        }
    }
    ASSERT_GE(carried, 20);
    const float share = static_cast<float>(turning) / static_cast<float>(carried);
    EXPECT_GT(share, 0.3f);
    EXPECT_LT(share, 0.7f);
}

} // namespace
