#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextureLibrary.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIDrawOrder.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

std::string RunCommand(const std::string& command, int& status)
{
    std::string output;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    char buffer[512];
    while (pipe && fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    const int raw = pipe ? pclose(pipe) : -1;
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return output;
}

// The executable in a real window: on the display there is, else on a
// virtual one that xvfb-run starts for this run alone.
std::string WindowCommand(const std::string& args)
{
    const char* display = std::getenv("DISPLAY");
    const std::string prefix = display && *display ? "" : "xvfb-run -a -s \"-screen 0 540x960x24\" ";
    return prefix + HOCKEY_EXE + " " + args;
}

float Distance(const Color& a, const Color& b) { return glm::length(Vector3(a) - Vector3(b)); }

// Renders a scene, then checks the picture against where the camera puts
// things: the same scene loaded here, headless, projects world positions to
// the pixels that must show them.
class WindowScreenshot : public ::testing::Test {
protected:
    void Check(const std::string& assetsDir, const std::string& scene, const std::vector<std::string>& objects,
               int width = 540, int height = 960)
    {
        const std::string shot = dir.File(scene + ".png");
        int status = 0;
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        const std::string output =
            RunCommand(WindowCommand("--assets " + assetsDir + " --data-dir " + dir.File("data") + " --scene " + scene +
                                     " --size " + size + " --frames 3 --screenshot " + shot),
                       status);
        ASSERT_EQ(status, 0) << output;
        const Bitmap image = Bitmap::ReadFile(shot);
        ASSERT_EQ(image.Width(), width);
        ASSERT_EQ(image.Height(), height);

        EngineSettings settings;
        settings.assetsDir = assetsDir;
        Engine engine(settings);
        engine.Input().SetScreenSize(width, height);
        engine.Scenes().LoadNow(scene);
        engine.Frame();
        const Camera* camera = Camera::Main();
        ASSERT_NE(camera, nullptr);
        auto pixelAt = [&](const Vector3& world) -> std::optional<Color> {
            const Vector3 p = camera->WorldToScreenPoint(world);
            if (p.z <= 0.0f || p.x < 0 || p.y < 0 || p.x >= width || p.y >= height)
                return std::nullopt;
            return image.Pixel(static_cast<int>(p.x), static_cast<int>(p.y));
        };
        std::vector<Rect> ui;
        for (SceneObject* o : UIDrawOrder(engine.ActiveScene()))
            if (o->GetComponent<Image>())
                ui.push_back(RectTransform::ScreenRectOf(*o));
        auto underUi = [&](const Vector3& world) {
            const Vector3 p = camera->WorldToScreenPoint(world);
            for (const Rect& r : ui)
                if (r.Contains({p.x, p.y}))
                    return true;
            return false;
        };

        // Not a blank or single-coloured frame.
        Color lo(1.0f), hi(0.0f);
        for (int y = 0; y < height; y += 8)
            for (int x = 0; x < width; x += 8) {
                lo = glm::min(lo, image.Pixel(x, y));
                hi = glm::max(hi, image.Pixel(x, y));
            }
        EXPECT_GT(Distance(lo, hi), 0.8f) << "the frame is nearly uniform";

        // Bright ice over most of the middle of the rink, markings and bodies aside.
        int ice = 0, sampled = 0;
        for (float z = -6.0f; z <= 6.0f; z += 1.0f)
            for (float x = -4.0f; x <= 4.0f; x += 1.0f) {
                const Vector3 at{x + 0.37f, 0.0f, z + 0.29f};
                const auto pixel = pixelAt(at);
                if (!pixel || underUi(at))
                    continue;
                ++sampled;
                ice += Distance(*pixel, TextureLibrary::kIce) < 0.2f;
            }
        EXPECT_GT(sampled, 60);
        EXPECT_GT(ice, sampled * 7 / 10) << ice << " of " << sampled << " samples show ice";

        // Each body shows in its own colour where the camera sees it.
        for (const std::string& path : objects) {
            SCOPED_TRACE(path);
            const SceneObject* object = engine.ActiveScene().Find(path);
            ASSERT_NE(object, nullptr);
            const MeshRenderer* renderer = object->GetComponent<MeshRenderer>();
            ASSERT_NE(renderer, nullptr);
            const Color expected = *renderer->ColorProperty("_Color");
            const auto pixel = pixelAt(object->Transform().Position());
            ASSERT_TRUE(pixel) << "off screen";
            EXPECT_LT(Distance(*pixel, expected), 0.3f)
                << "pixel " << pixel->r << " " << pixel->g << " " << pixel->b << ", material " << expected.r << " "
                << expected.g << " " << expected.b;
        }
    }

    TempFolder dir;

    // The demo rink on its own, as a build of one scene.
    std::string DemoAssets()
    {
        const fs::path assets = dir.Path() / "assets";
        fs::create_directories(assets / "scenes");
        fs::copy_file(fs::path(HOCKEY_SOURCE_ASSETS) / "scenes" / "RinkDemo.json", assets / "scenes" / "RinkDemo.json");
        std::ofstream(assets / "scenes" / "build.json") << R"({ "scenes": ["RinkDemo"] })";
        return assets.string();
    }
    const std::vector<std::string> demoBodies = {"Puck", "UserPlayer/Body", "BotPlayer/Body"};
};

TEST_F(WindowScreenshot, TheRinkShowsIceBodiesAndPuck) { Check(DemoAssets(), "RinkDemo", demoBodies); }

// The screen follows the window's drawable: another size, the same rink in the same places.
TEST_F(WindowScreenshot, AnotherWindowSizeFramesTheSameRink) { Check(DemoAssets(), "RinkDemo", demoBodies, 360, 640); }

// The physics rink as the game's build ships it, dressed to be seen.
TEST_F(WindowScreenshot, TheRinkTestSceneShowsIceBodiesAndPuck)
{
    Check(HOCKEY_SOURCE_ASSETS, "RinkTest", {"Puck/Disc", "UserPlayer/Body", "BotPlayer/Body"});
}

} // namespace
