#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include "app/TempFolder.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneManager.h"
#include "support/GameAssets.h"
#include "support/RunCommand.h"

using namespace platform;

namespace {

// The rails on the side boards: their top, at the rink's middle and at the goal line.
constexpr float kRailX = 6.25f, kRailTop = 1.07f, kGoalLine = 8.6f;

// Strong red, fair green and little blue, which near-white ice fails on blue. The last test drops
// dull tones: red 0.61 with blue 0.3 passes the single limits, but differs by only 0.31.
bool IsRailColour(const Color& c) { return c.r > 0.6f && c.g > 0.4f && c.b < 0.35f && c.r - c.b > 0.4f; }

// What lies beyond the arena: the camera's clear colour and the bare floor.
bool IsVoid(const Color& c)
{
    const auto near = [&](float r, float g, float b) {
        return std::abs(c.r - r) < 0.03f && std::abs(c.g - g) < 0.03f && std::abs(c.b - b) < 0.03f;
    };
    return near(0.05f, 0.06f, 0.1f) || near(0.07f, 0.08f, 0.12f);
}

// The classic level after the first touch, its camera in the play view.
class WindowFraming : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    // Seconds of game time, used both in the input file for the window and in the headless loop,
    // so that the two taps cannot drift apart.
    static constexpr double kTap = 0.1, kRelease = 0.15;

    std::string Screenshot(int width, int height)
    {
        const std::string input = dir.File("tap.json");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the game is started to read it.
        std::ofstream(input) << R"({"events": [{"t": )" << kTap << R"(, "type": "down", "x": )" << width / 2
                             << R"(, "y": )" << height / 2 << R"(}, {"t": )" << kRelease << R"(, "type": "up", "x": )"
                             << width / 2 << R"(, "y": )" << height / 2 << "}]}";
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        const char* display = std::getenv("DISPLAY");
        // Without a display, a virtual one is started at exactly the window's size, so the whole
        // window fits on it.
        const std::string prefix = display && *display ? "" : "xvfb-run -a -s \"-screen 0 " + size + "x24\" ";
        const std::string shot = dir.File("framing.png");
        const CommandResult run = RunCommand(prefix + HOCKEY_EXE + " --data-dir " + dir.File("data") +
                                             " --scene ClassicLevel --size " + size + " --input " + input +
                                             " --frames 80 --screenshot " + shot);
        // ASSERT cannot be used in a function that returns a value, so a failed run is noted here
        // and the caller still goes on to read the picture.
        EXPECT_EQ(run.status, 0) << run.output;
        return shot;
    }

    TempFolder dir;
};

TEST_P(WindowFraming, BothSideBoardsShowAtTheMiddleAndAtTheGoalLine)
{
    const auto [width, height] = GetParam();
    const Bitmap image = Bitmap::ReadFile(Screenshot(width, height));
    ASSERT_EQ(image.Width(), width);
    ASSERT_EQ(image.Height(), height);

    // The same level here, headless, touched the same way, says where the camera ends up.
    Engine engine(GameAssets());
    engine.Input().SetScreenSize(width, height);
    engine.Scenes().LoadNow("ClassicLevel");
    const Vector2 middle{static_cast<float>(width) / 2, static_cast<float>(height) / 2};
    for (int frame = 0; frame < 90; ++frame) {
        const double t = engine.Clock().UnscaledTime();
        if (t >= kTap && t < kTap + 1.0 / 60)
            engine.Input().Queue({PointerEvent::Type::Down, middle});
        if (t >= kRelease && t < kRelease + 1.0 / 60)
            engine.Input().Queue({PointerEvent::Type::Up, middle});
        engine.Frame();
    }
    const Camera* camera = Camera::Main(engine.ActiveScene());
    ASSERT_NE(camera, nullptr);

    // Rail pixels near where each rail's top lies, a few pixels in from every edge of the frame.
    const int margin = width / 100, reach = std::max(3, width / 180);
    for (const float z : {0.0f, kGoalLine})
        for (const float x : {-kRailX, kRailX}) {
            SCOPED_TRACE(testing::Message() << "rail at x " << x << ", z " << z);
            const Vector3 p = camera->WorldToScreenPoint({x, kRailTop, z});
            ASSERT_GT(p.z, 0.0f);
            EXPECT_GE(p.x, margin);
            EXPECT_LT(p.x, width - margin);
            EXPECT_GE(p.y, margin);
            EXPECT_LT(p.y, height - margin);
            bool found = false;
            for (int dy = -reach; dy <= reach && !found; ++dy)
                for (int dx = -reach; dx <= reach && !found; ++dx) {
                    const int px = static_cast<int>(p.x) + dx, py = static_cast<int>(p.y) + dy;
                    found = px >= 0 && py >= 0 && px < width && py < height && IsRailColour(image.Pixel(px, py));
                }
            EXPECT_TRUE(found) << "no rail colour around " << p.x << ", " << p.y;
        }

    // A rink a player can read: not a thin column on a wide screen.
    const float across = camera->WorldToScreenPoint({kRailX, kRailTop, 0}).x -
                         camera->WorldToScreenPoint({-kRailX, kRailTop, 0}).x;
    EXPECT_GT(across, 0.25f * width) << "the rink is " << across << " px across";

    // The arena reaches both sides of the screen, low, in the middle and high
    // (away from the HUD in the corners): the stands, not the void beyond them.
    const int side = std::min(width, height) / 10;
    for (const int x0 : {0, width - side})
        for (const int y0 : {height / 4, height / 2, height * 3 / 4}) {
            int empty = 0;
            for (int y = y0 - side / 2; y < y0 + side / 2; ++y)
                for (int x = x0; x < x0 + side; ++x)
                    empty += IsVoid(image.Pixel(x, y));
            EXPECT_LT(empty, side * side / 4)
                << "beside the rink at " << x0 << ", " << y0 << ": " << empty * 100 / (side * side) << " % void";
        }
}

INSTANTIATE_TEST_SUITE_P(WindowPhones, WindowFraming,
                         ::testing::Values(std::make_pair(540, 960), std::make_pair(1080, 2340),
                                           std::make_pair(1440, 3200), std::make_pair(1536, 2048),
                                           std::make_pair(2340, 1080)),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

} // namespace
