#include <sstream>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "control/Joystick.h"
#include "platform/input/Input.h"
#include "platform/scene/LoadError.h"
#include "platform/ui/UiTestKit.h"

using namespace platform;

namespace {

std::string Text(const Vector2& v)
{
    std::ostringstream s;
    s << "(" << v.x << ", " << v.y << ")";
    return s.str();
}

// A full-screen joystick on a canvas of 2 pixels per unit, so a full pull is
// 300 pixels; every class event is written down as it comes.
class JoystickTest : public uitest::UiTest {
protected:
    JoystickTest()
    {
        SceneObject& canvas = MakeCanvas("Canvas");
        canvas.GetComponent<Canvas>()->SetScaleFactor(2.0f);
        SceneObject& element = FullScreen("Joystick", canvas);
        joystick = &element.AddComponent<Joystick>();
        Live(canvas);
        Joystick::OnDown.Add([this] { heard.push_back("down"); });
        Joystick::OnMove.Add([this](Vector2 v) { heard.push_back("move " + Text(v)); });
        Joystick::OnUp.Add([this] { heard.push_back("up"); });
        Joystick::OnDirectionUp.Add([this](Vector2 v) { heard.push_back("direction up " + Text(v)); });
    }
    ~JoystickTest() override
    {
        Joystick::OnDown.Clear();
        Joystick::OnMove.Clear();
        Joystick::OnUp.Clear();
        Joystick::OnDirectionUp.Clear();
    }
    // The moves of the frames so far are of no interest.
    void Forget() { heard.clear(); }

    Joystick* joystick = nullptr;
    std::vector<std::string> heard;
};

TEST_F(JoystickTest, PullPointsBackToThePressAndReachesOneAtAFullPull)
{
    struct Case {
        Vector2 to;
        Vector2 pull;
    };
    const Case cases[] = {
        {{270, 330}, {0, 0.5f}},        // 150 px down: half the 300 px full pull, pointing up
        {{270, 780}, {0, -1}},          // 300 px straight up
        {{270, 900}, {0, -1}},          // beyond the full pull the length stays 1
        {{870, 480}, {-1, 0}},          // twice the full pull to the right
        {{270 + 90, 480 - 120}, {-0.3f, 0.4f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Text(c.to));
        Down({270, 480});
        Move(c.to);
        const Vector2 pull = joystick->Drawback(c.to);
        EXPECT_NEAR(pull.x, c.pull.x, 1e-6f);
        EXPECT_NEAR(pull.y, c.pull.y, 1e-6f);
        // The frame's move reports the pull at the current pointer position.
        EXPECT_EQ(heard.back(), "move " + Text(pull));
        Up(c.to);
        EXPECT_EQ(heard.back(), "direction up " + Text(pull));
        Forget();
    }
}

TEST_F(JoystickTest, TapGivesDownUpAndAZeroPullInThatOrder)
{
    Down({100, 200});
    Forget();  // the move of the pressed frame
    Up({100, 200});
    EXPECT_EQ(heard, (std::vector<std::string>{"up", "direction up (0, 0)"}));

    Forget();
    engine.Input().Queue({PointerEvent::Type::Down, {100, 200}});
    engine.Input().Queue({PointerEvent::Type::Up, {100, 200}});
    engine.Frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "up", "direction up (0, 0)"}));
}

TEST_F(JoystickTest, SecondPressRestartsThePullFromItsOwnPosition)
{
    Down({270, 480});
    Move({270, 330});
    Forget();
    // No up between: pointers are not told apart.
    Down({100, 100});
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "move (0, 0)"}));
    Move({100, 400});
    EXPECT_EQ(heard.back(), "move (0, -1)");
    Up({100, 400});
    Forget();
    engine.Frame();
    EXPECT_TRUE(heard.empty()) << "no moves once the touch ended";
}

TEST_F(JoystickTest, DisablingEndsTheTouchEvenWithNoFingerDown)
{
    Down({270, 480});
    Move({270, 330});
    Forget();
    joystick->SetEnabled(false);
    EXPECT_EQ(heard, (std::vector<std::string>{"up", "direction up (0, 0.5)"}));
    // The later real release reaches a disabled joystick no more.
    Forget();
    Up({270, 330});
    EXPECT_TRUE(heard.empty());

    joystick->SetEnabled(true);
    joystick->SetEnabled(false);
    EXPECT_EQ(heard, (std::vector<std::string>{"up", "direction up (0, 0.5)"}));
}

TEST_F(JoystickTest, NeedsACanvasAbove)
{
    SceneObject& loose = scene.CreateObject("Loose");
    loose.AddComponent<Joystick>();
    EXPECT_THROW(scene.Create(loose), LoadError);
}

} // namespace
