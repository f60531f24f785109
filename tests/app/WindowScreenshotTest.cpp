#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include "app/TempFolder.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Bitmap.h"
#include "support/WindowCommand.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneManager.h"
#include "rink/RinkMarkings.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIDrawOrder.h"
#include "support/RunCommand.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

float Distance(const Color& a, const Color& b) { return glm::length(Vector3(a) - Vector3(b)); }

// Renders a scene, then checks the picture against where the camera puts
// things: the same scene loaded here, headless, projects world positions to
// the pixels that must show them.
class WindowScreenshot : public ::testing::Test {
protected:
    // The scene's third frame in the window.
    Bitmap Shoot(const std::string& assetsDir, const std::string& scene, int width = 540, int height = 960)
    {
        const std::string shot = dir.File(scene + ".png");
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        const CommandResult run =
            RunCommand(WindowCommand("--assets " + assetsDir + " --data-dir " + dir.File("data") + " --scene " + scene +
                                     " --size " + size + " --frames 3 --screenshot " + shot));
        EXPECT_EQ(run.status, 0) << run.output;
        return Bitmap::ReadFile(shot);
    }

    void Check(const std::string& assetsDir, const std::string& scene, const std::vector<std::string>& objects,
               int width = 540, int height = 960)
    {
        const Bitmap image = Shoot(assetsDir, scene, width, height);
        ASSERT_EQ(image.Width(), width);
        ASSERT_EQ(image.Height(), height);

        EngineSettings settings;
        settings.assetsDir = assetsDir;
        Engine engine(settings);
        engine.Input().SetScreenSize(width, height);
        engine.Scenes().LoadNow(scene);
        engine.Frame();
        const Camera* camera = Camera::Main(engine.ActiveScene());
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
                ice += Distance(*pixel, RinkMarkings::kIce) < 0.2f;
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

    // One scene of the game's assets on its own, as a build of that scene, with the game's templates.
    std::string SceneAssets(const std::string& scene)
    {
        const fs::path assets = dir.Path() / "assets";
        const fs::path source(HOCKEY_SOURCE_ASSETS);
        fs::create_directories(assets / "scenes");
        fs::copy(source / "templates", assets / "templates", fs::copy_options::recursive);
        fs::copy_file(source / "scenes" / (scene + ".json"), assets / "scenes" / (scene + ".json"));
        std::ofstream(assets / "scenes" / "build.json") << R"({ "scenes": [")" << scene << R"("] })";
        return assets.string();
    }
    const std::vector<std::string> demoBodies = {"Puck", "UserPlayer/Body", "BotPlayer/Body"};
};

TEST_F(WindowScreenshot, TheRinkShowsIceBodiesAndPuck) { Check(SceneAssets("RinkDemo"), "RinkDemo", demoBodies); }

// The screen follows the window's drawable: another size, the same rink in the same places.
TEST_F(WindowScreenshot, AnotherWindowSizeFramesTheSameRink) { Check(SceneAssets("RinkDemo"), "RinkDemo", demoBodies, 360, 640); }

// The physics rink, dressed to be seen, and every level scene of the build.
TEST_F(WindowScreenshot, TheRinkTestSceneShowsIceBodiesAndPuck)
{
    Check(SceneAssets("RinkTest"), "RinkTest", {"Puck/Disc", "UserPlayer/Body", "BotPlayer/Body"});
}

TEST_F(WindowScreenshot, LevelScenesShowIceBodiesAndPuck)
{
    for (const char* level : {"ClassicLevel", "ShootOutLevel"}) {
        SCOPED_TRACE(level);
        // From above a skater shows its helmet over its middle.
        Check(HOCKEY_SOURCE_ASSETS, level, {"Puck/View", "UserPlayer/Model/Helmet", "BotPlayer/Model/Helmet"});
    }
}

// The carried puck behind its carrier: the game's puck is drawn again in its
// seen-through colour where something nearer hides it, and only there.
TEST_F(WindowScreenshot, AHiddenPuckShowsThroughWhatHidesIt)
{
    const std::string assets = SceneAssets("RinkDemo");
    std::ofstream(fs::path(assets) / "scenes" / "SeenThrough.json") << R"({"objects": [
 {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1, -4], "components": [{"type": "Camera", "_clearColor": [0, 0, 0]}]},
 {"name": "Ice", "position": [0, -0.05, 0], "scale": [8, 0.1, 8],
  "components": [{"type": "MeshRenderer", "_mesh": "Box", "_materials": [{"_Color": [0.9, 0.92, 0.95]}]}]},
 {"name": "Hidden", "template": "Puck", "position": [-0.8, 0.1, 0]},
 {"name": "Open", "template": "Puck", "position": [0.8, 0.1, 0]},
 {"name": "Carrier", "position": [-0.8, 0.5, -1.5], "scale": [1, 1.2, 0.3],
  "components": [{"type": "MeshRenderer", "_mesh": "Box", "_materials": [{"_Color": [0.15, 0.35, 0.85]}]}]}]})";
    std::ofstream(fs::path(assets) / "scenes" / "build.json") << R"({"scenes": ["SeenThrough"]})";
    const Bitmap image = Shoot(assets, "SeenThrough");
    ASSERT_EQ(image.Width(), 540);

    EngineSettings settings;
    settings.assetsDir = assets;
    Engine engine(settings);
    engine.Scenes().LoadNow("SeenThrough");
    engine.Frame();
    const Camera* camera = Camera::Main(engine.ActiveScene());
    ASSERT_NE(camera, nullptr);
    auto pixelAt = [&](const Vector3& world) {
        const Vector3 p = camera->WorldToScreenPoint(world);
        return image.Pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    const MeshRenderer* puck = engine.ActiveScene().Find("Hidden/View")->GetComponent<MeshRenderer>();
    const Color seen = puck->SeenThrough(), own = *puck->ColorProperty("_Color");
    ASSERT_GT(seen.a, 0.5f) << "the game's puck is not drawn where it is hidden";

    // Behind the carrier: its colour laid over the carrier's beside it, once
    // for each of its faces that lie behind (at least its opacity's worth).
    const Color hidden = pixelAt({-0.8f, 0.1f, 0.0f});
    const Vector3 beside = camera->WorldToScreenPoint({-0.8f, 0.1f, 0.0f}) + Vector3(45.0f, 0.0f, 0.0f);
    const Color carrier = image.Pixel(static_cast<int>(beside.x), static_cast<int>(beside.y));
    const Vector3 towardSeen = Vector3(seen) - Vector3(carrier), moved = Vector3(hidden) - Vector3(carrier);
    const float share = glm::dot(moved, towardSeen) / glm::dot(towardSeen, towardSeen);
    EXPECT_GT(glm::length(towardSeen), 0.4f) << "the seen-through colour does not stand out from the carrier";
    EXPECT_GT(share, seen.a - 0.05f) << "hidden puck drawn " << hidden.r << " " << hidden.g << " " << hidden.b;
    EXPECT_LT(share, 1.02f);
    EXPECT_LT(glm::length(moved - towardSeen * share), 0.08f) << "not a blend of the two colours: carrier " << carrier.r << " " << carrier.g << " " << carrier.b;
    // In the open: the puck as it is, not its seen-through colour.
    const Color open = pixelAt({0.8f, 0.1f, 0.0f});
    EXPECT_LT(Distance(open, own), 0.3f) << "open puck drawn " << open.r << " " << open.g << " " << open.b;
}


// The window smooths the edges of what it draws: a tilted edge of a light
// board on a black ground comes out with blended pixels between the two
// along all its length, not in stairs of the two colours alone.
TEST_F(WindowScreenshot, EdgesAreSmoothed)
{
    const std::string assets = SceneAssets("RinkDemo");
    std::ofstream(fs::path(assets) / "scenes" / "Edge.json") << R"({"objects": [
 {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -4], "components": [{"type": "Camera", "_clearColor": [0, 0, 0]}]},
 {"name": "Board", "position": [0, 0, 0], "rotation": [0, 0, 20], "scale": [1, 3, 0.1],
  "components": [{"type": "MeshRenderer", "_mesh": "Box", "_materials": [{"_Color": [0.9, 0.9, 0.9]}]}]}]})";
    std::ofstream(fs::path(assets) / "scenes" / "build.json") << R"({"scenes": ["Edge"]})";
    const Bitmap image = Shoot(assets, "Edge");
    ASSERT_EQ(image.Width(), 540);

    // Along each row through the board: its left edge, where the black ends.
    int rows = 0, blended = 0;
    for (int y = 300; y < 660; y += 4) {
        int x = 0;
        while (x < image.Width() && image.Pixel(x, y).g < 0.05f)
            ++x;
        if (x == 0 || x == image.Width())
            continue;
        ++rows;
        // The board's own shade a few pixels in; the edge pixel lies well between.
        const float inside = image.Pixel(std::min(x + 4, image.Width() - 1), y).g;
        const float edge = image.Pixel(x, y).g;
        blended += edge > 0.1f * inside && edge < 0.9f * inside;
    }
    ASSERT_GT(rows, 60) << "the board is not where the camera looks";
    EXPECT_GT(blended, rows / 2) << blended << " of " << rows << " rows have a blended edge pixel";
}

} // namespace
