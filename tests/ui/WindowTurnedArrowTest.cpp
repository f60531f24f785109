/*
 * Runs the game's executable on a scene of turned bars and two marks, and checks by single pixels
 * of the screenshot that an image turns about its pivot and that the disc and the cross keep their
 * shapes. The scene goes into a temporary folder under the name that the scene list and the
 * command line also use. No input is sent, so the picture depends on the scene alone.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include "app/TempFolder.h"
#include "platform/render/Bitmap.h"
#include "support/RunCommand.h"

using platform::Color;

namespace {

// Arrows as the pull arrow draws them, tail at the pivot in the screen's
// middle: one along the screen's right, one turned down, one up and left;
// and a goal and a miss mark.
const char* kScene = R"({"objects": [
 {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera", "_clearColor": [0, 0, 0]}]},
 {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
   {"name": "Right", "components": [{"type": "RectTransform", "_anchoredPosition": [0, 300], "_pivot": [0, 0.5],
     "_sizeDelta": [200, 30]}, {"type": "Image", "_color": [1, 1, 0]}]},
   {"name": "Down", "rotation": [0, 0, -90], "components": [{"type": "RectTransform", "_pivot": [0, 0.5],
     "_sizeDelta": [200, 30]}, {"type": "Image", "_color": [1, 0, 0]}]},
   {"name": "UpLeft", "rotation": [0, 0, 135], "components": [{"type": "RectTransform", "_pivot": [0, 0.5],
     "_sizeDelta": [200, 30]}, {"type": "Image", "_color": [0, 1, 0]}]},
   {"name": "Goal", "components": [{"type": "RectTransform", "_anchoredPosition": [-100, -300], "_sizeDelta": [80, 80]},
     {"type": "Image", "_sprite": "Disc", "_color": [0, 1, 0]}]},
   {"name": "Miss", "components": [{"type": "RectTransform", "_anchoredPosition": [100, -300], "_sizeDelta": [80, 80]},
     {"type": "Image", "_sprite": "Cross", "_color": [1, 0.5, 0]}]}]}]})";

float Distance(const Color& a, const Color& b) { return glm::length(glm::vec3(a) - glm::vec3(b)); }

TEST(WindowTurnedArrow, ATurnedImageIsDrawnTurnedAboutItsPivot)
{
    TempFolder dir;
    std::filesystem::create_directories(dir.Path() / "scenes");
    std::ofstream(dir.File("scenes/Arrows.json")) << kScene;
    std::ofstream(dir.File("scenes/build.json")) << R"({"scenes": ["Arrows"]})";
    const char* display = std::getenv("DISPLAY");
    // A machine without a display gets a virtual one, so the window can open there too.
    const std::string prefix = display && *display ? "" : "xvfb-run -a -s \"-screen 0 540x960x24\" ";
    const std::string shot = dir.File("arrows.png");
    const CommandResult run = RunCommand(prefix + HOCKEY_EXE + " --assets " + dir.Path().string() + " --data-dir " +
                                         dir.File("data") + " --scene Arrows --size 540x960 --frames 3 --screenshot " +
                                         shot);
    // The pixel checks mean nothing unless the run succeeded, so a failed one ends the test here.
    ASSERT_EQ(run.status, 0) << run.output;
    const platform::Bitmap image = platform::Bitmap::ReadFile(shot);

    const Color black{0, 0, 0, 1}, red{1, 0, 0, 1}, green{0, 1, 0, 1}, yellow{1, 1, 0, 1}, orange{1, 0.5f, 0, 1};
    // The pivot 0, 0.5 puts each tail at its anchored position: 270, 780 for Right and the centre
    // 270, 480 for the other two. Down then runs to 270, 280, so 270, 380 is halfway, while 370,
    // 480 would be covered had it not turned. Positive angles turn anticlockwise: at 135 degrees,
    // 70 left and 70 up of the tail, 200, 550, is about 99 along the 200 long bar. The marks reach
    // 40 from their middles, so 28 above is inside the disc but between the bars of the cross.
    const struct {
        int x, y;  // pixels from the bottom left
        Color colour;
        const char* what;
    } pixels[] = {
        {370, 780, yellow, "the straight arrow runs right from its tail"},
        {270, 380, red, "the arrow turned by -90 points down"},
        {370, 480, black, "and no longer right"},
        {200, 550, green, "the one turned by 135 points up and left"},
        {170, 180, green, "the goal mark's middle"},
        {170, 208, green, "the goal mark above its middle"},
        {370, 180, orange, "the miss mark's middle"},
        {370, 208, black, "nothing above the miss mark's middle: a cross, not a disc"},
        {397, 207, orange, "the miss mark's bar towards a corner"},
    };
    // The closest two of the expected colours, such as yellow and orange, are 0.5 apart, so a
    // limit of 0.1 cannot take one for the other.
    for (const auto& p : pixels)
        EXPECT_LT(Distance(image.Pixel(p.x, p.y), p.colour), 0.1f) << p.what << " at " << p.x << ", " << p.y;
}

} // namespace
