#include <memory>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "app/Autopilot.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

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
