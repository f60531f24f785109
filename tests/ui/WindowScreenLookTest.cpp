/*
 * Runs the game's executable on a small scene and judges the look of images and buttons by single
 * pixels of its screenshot. The test writes the scene, the scene list and the input events to a
 * temporary folder, passes their paths on the command line, and reads the picture once the program
 * has ended. The window size is fixed at 540x960, because the press and the checked pixels are
 * given in window pixels.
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

// A rounded card, a button standing on its edge, one that cannot be pressed
// and one held down by the finger, on a canvas of one pixel a unit.
const char* kScene = R"({"objects": [
 {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera", "_clearColor": [0, 0, 0]}]},
 {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
   {"name": "Round", "components": [{"type": "RectTransform", "_anchoredPosition": [-150, 250], "_sizeDelta": [200, 200]},
     {"type": "Image", "_color": [1, 1, 1], "_cornerRadius": 40}]},
   {"name": "Lifted", "components": [{"type": "RectTransform", "_anchoredPosition": [150, 250], "_sizeDelta": [160, 100]},
     {"type": "Image", "_color": [1, 0, 0], "_shadowColor": [0, 0, 1, 1], "_shadowOffset": [0, -20]}]},
   {"name": "Greyed", "components": [{"type": "RectTransform", "_anchoredPosition": [-150, -200], "_sizeDelta": [200, 100]},
     {"type": "Image", "_color": [0, 0.8, 0]}, {"type": "Button", "_interactable": false}]},
   {"name": "Held", "components": [{"type": "RectTransform", "_anchoredPosition": [150, -200], "_sizeDelta": [200, 100]},
     {"type": "Image", "_color": [0, 0, 1]}, {"type": "Button"}]}]}]})";

// The finger goes down on the held button and stays.
const char* kInput = R"({"events": [{"t": 0.02, "type": "down", "x": 420, "y": 280}]})";

// Compares red, green and blue only; alpha has no say.
float Distance(const Color& a, const Color& b) { return glm::length(glm::vec3(a) - glm::vec3(b)); }

TEST(WindowScreenLook, RoundCornersEdgesAndButtonsThatAnswer)
{
    TempFolder dir;
    std::filesystem::create_directories(dir.Path() / "scenes");
    std::ofstream(dir.File("scenes/Look.json")) << kScene;
    std::ofstream(dir.File("scenes/build.json")) << R"({"scenes": ["Look"]})";
    std::ofstream(dir.File("input.json")) << kInput;
    const char* display = std::getenv("DISPLAY");
    // With DISPLAY unset or empty the program runs under xvfb-run, whose virtual screen is as
    // large as the window.
    const std::string prefix = display && *display ? "" : "xvfb-run -a -s \"-screen 0 540x960x24\" ";
    const std::string shot = dir.File("look.png");
    const CommandResult run = RunCommand(prefix + HOCKEY_EXE + " --assets " + dir.Path().string() + " --data-dir " +
                                         dir.File("data") + " --scene Look --size 540x960 --frames 4 --input " +
                                         dir.File("input.json") + " --screenshot " + shot);
    // Stops here on failure, since there may be no screenshot to read; the message shows what the
    // program printed.
    ASSERT_EQ(run.status, 0) << run.output;
    const platform::Bitmap image = platform::Bitmap::ReadFile(shot);

    const Color black{0, 0, 0, 1}, white{1, 1, 1, 1}, red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    // The canvas centre is pixel 270, 480, so Round, placed at -150, 250, is centred on 120, 730
    // and covers 20..220 by 630..830; 23, 633 lies just inside its corner. Lifted covers y
    // 680..780 and its shadow, 20 lower, 660..760, so at 670 only the shadow shows.
    const struct {
        int x, y;  // pixels from the bottom left
        Color colour;
        const char* what;
    } pixels[] = {
        {23, 633, black, "the round card's corner is cut away"},
        {23, 730, white, "its side runs straight between the corners"},
        {120, 827, white, "and so does its top"},
        {120, 730, white, "its middle"},
        {420, 720, red, "the button's face"},
        {420, 670, blue, "the edge it stands on shows below it"},
        {420, 790, black, "and not above it"},
        {322, 280, black, "the held button has shrunk from its edges"},
        {420, 280, Color(0.0f, 0.0f, 0.82f, 1.0f), "and darkened"},
    };
    // The limit has to stay below 0.18, the distance between the held button's darkened blue and
    // its full blue, or an unpressed button would pass.
    for (const auto& p : pixels)
        EXPECT_LT(Distance(image.Pixel(p.x, p.y), p.colour), 0.06f) << p.what << " at " << p.x << ", " << p.y;

    // The button that cannot be pressed is drawn without its colour.
    const Color greyed = image.Pixel(120, 280);
    // Sums the gaps between the channels: the button's own green, 0, 0.8, 0, would give 1.6, a
    // pure grey 0. Black would pass too, which the next check rules out.
    EXPECT_LT(std::abs(greyed.r - greyed.g) + std::abs(greyed.g - greyed.b), 0.15f) << "greyed, not green";
    EXPECT_GT(greyed.g, 0.1f) << "but still there";
}

} // namespace
