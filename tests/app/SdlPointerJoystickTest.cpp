// Two fingers on the touch screen, from SDL's events (what the desktop window
// and the browser page both receive) through the game's pointer routing to
// the joystick's class events.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "app/SdlPointer.h"
#include "app/SessionFile.h"
#include "app/SessionRecorder.h"
#include "app/SessionReplay.h"
#include "app/TempFolder.h"
#include "control/Joystick.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiTestKit.h"

using namespace platform;

namespace {

SDL_Event Finger(Uint32 type, SDL_FingerID finger, Vector2 at)
{
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    // SDL's finger positions run 0..1 from the top-left; the screen is 540 x 960.
    e.tfinger.x = at.x / 540.0f;
    e.tfinger.y = 1.0f - at.y / 960.0f;
    return e;
}

std::string Text(const Vector2& v)
{
    std::ostringstream s;
    s << "(" << v.x << ", " << v.y << ")";
    return s.str();
}

// A full-screen joystick (a full pull is 150 pixels) under a button in the
// top-left corner.
class TwoFingers : public uitest::UiTest {
protected:
    TwoFingers()
    {
        SceneObject& canvas = MakeCanvas("Canvas");
        FullScreen("Joystick", canvas).AddComponent<Joystick>();
        button = &Box("Button", canvas, {0, 860}, {100, 100}).AddComponent<Button>();
        Live(canvas);
        button->OnClick.Add([this] { ++clicks; });
        Joystick::OnDown.Add([this] { heard.push_back("down"); });
        Joystick::OnMove.Add([this](Vector2 v) { heard.push_back("move " + Text(v)); });
        Joystick::OnUp.Add([this] { heard.push_back("up"); });
        Joystick::OnDirectionUp.Add([this](Vector2 v) { heard.push_back("direction up " + Text(v)); });
    }
    ~TwoFingers() override
    {
        Joystick::OnDown.Clear();
        Joystick::OnMove.Clear();
        Joystick::OnUp.Clear();
        Joystick::OnDirectionUp.Clear();
    }
    // One SDL event, then one frame.
    void Touch(Uint32 type, SDL_FingerID finger, Vector2 at)
    {
        if (const auto event = pointer.Translate(Finger(type, finger, at), {540, 960}, {540, 960}))
            engine.Input().Queue(*event);
        engine.Frame();
    }

    SdlPointer pointer;
    Button* button = nullptr;
    int clicks = 0;
    std::vector<std::string> heard;
};

// The second finger restarts the pull from where it lands; the drag is the
// first finger's; whichever finger lifts first ends the touch, and the other
// one's release is heard no more.
TEST_F(TwoFingers, SecondPressRestartsThePullAndTheFirstReleaseEndsIt)
{
    const struct {
        const char* order;
        SDL_FingerID firstUp, secondUp;
    } cases[] = {{"first finger lifts first", 1, 2}, {"second finger lifts first", 2, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order);
        heard.clear();
        Touch(SDL_FINGERDOWN, 1, {270, 480});
        Touch(SDL_FINGERMOTION, 1, {270, 450});
        EXPECT_EQ(heard.back(), "move (0, 0.2)");
        Touch(SDL_FINGERDOWN, 2, {300, 330});
        EXPECT_EQ(heard[heard.size() - 2], "down");
        // The pull now runs from the second press to the first finger.
        EXPECT_EQ(heard.back(), "move (0.2, -0.8)");
        Touch(SDL_FINGERMOTION, 2, {100, 100});  // the second finger's drag moves nothing
        EXPECT_EQ(heard.back(), "move (0.2, -0.8)");
        Touch(SDL_FINGERMOTION, 1, {300, 375});
        EXPECT_EQ(heard.back(), "move (0, -0.3)");
        heard.clear();
        Touch(SDL_FINGERUP, c.firstUp, {300, 375});
        EXPECT_EQ(heard, (std::vector<std::string>{"up", "direction up (0, -0.3)"}));
        heard.clear();
        Touch(SDL_FINGERUP, c.secondUp, {300, 375});
        EXPECT_TRUE(heard.empty()) << "the touch ended with the first release";
        EXPECT_FALSE(pointer.Down());
    }
    EXPECT_EQ(clicks, 0);
}

// A second finger that lands on a button ends the aim of the first (the
// joystick is not left pressed) and clicks the button when it lifts over it,
// whichever finger lifts first.
TEST_F(TwoFingers, SecondFingerOnAButtonEndsTheAimAndClicks)
{
    const struct {
        const char* order;
        SDL_FingerID firstUp, secondUp;
        Vector2 buttonFingerUp;
        int clicks;
    } cases[] = {{"aiming finger lifts first", 1, 2, {50, 910}, 1},
                 {"button finger lifts first", 2, 1, {50, 910}, 1},
                 {"button finger slides off", 2, 1, {270, 600}, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order);
        clicks = 0;
        Touch(SDL_FINGERDOWN, 1, {270, 480});
        Touch(SDL_FINGERMOTION, 1, {270, 405});
        heard.clear();
        Touch(SDL_FINGERDOWN, 2, {50, 910});
        EXPECT_EQ(heard, (std::vector<std::string>{"up", "direction up (0, 0.5)"}));
        heard.clear();
        Touch(SDL_FINGERUP, c.firstUp, c.firstUp == 2 ? c.buttonFingerUp : Vector2{270, 405});
        Touch(SDL_FINGERUP, c.secondUp, c.secondUp == 2 ? c.buttonFingerUp : Vector2{270, 405});
        EXPECT_TRUE(heard.empty());
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_FALSE(pointer.Down());
        // The next press aims afresh.
        Touch(SDL_FINGERDOWN, 3, {270, 480});
        EXPECT_EQ(heard.front(), "down");
        Touch(SDL_FINGERUP, 3, {270, 480});
    }
}

// A window session with two fingers replays to the same pulls, shots and
// clicks: the recording says which events were another finger's.
TEST_F(TwoFingers, ASecondFingerReplaysAsItWasPlayed)
{
    TempFolder dir;
    {
        SessionRecorder recorder(engine, dir.File("s.jsonl"), {});
        // A second finger on the joystick: the pull runs from it to the first finger.
        Touch(SDL_FINGERDOWN, 1, {270, 480});
        Touch(SDL_FINGERMOTION, 1, {300, 405});
        Touch(SDL_FINGERDOWN, 2, {270, 480});
        Touch(SDL_FINGERUP, 2, {100, 100});
        Touch(SDL_FINGERUP, 1, {300, 405});
        // A second finger on the button ends the aim there and clicks.
        Touch(SDL_FINGERDOWN, 1, {270, 480});
        Touch(SDL_FINGERMOTION, 1, {270, 405});
        Touch(SDL_FINGERDOWN, 2, {50, 910});
        Touch(SDL_FINGERUP, 1, {270, 405});
        Touch(SDL_FINGERUP, 2, {50, 910});
    }
    const std::vector<std::string> live = heard;
    ASSERT_EQ(clicks, 1);
    ASSERT_NE(std::find(live.begin(), live.end(), "direction up (-0.2, 0.5)"), live.end());

    heard.clear();
    clicks = 0;
    SessionReplay replay(engine, SessionFile::Read(dir.File("s.jsonl")).frames);
    while (replay.Playing())
        replay.Frame();
    EXPECT_EQ(heard, live);
    EXPECT_EQ(clicks, 1);
}

} // namespace
