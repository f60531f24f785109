#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/render/BlobShadow.h"
#include "support/Expect.h"

using namespace platform;

namespace {

TEST(BlobShadow, LiesUnderTheBodyAndFadesAsItRises)
{
    Engine engine;
    SceneObject& puck = engine.ActiveScene().CreateObject("Puck");
    BlobShadow& shadow = puck.AddComponent<BlobShadow>();  // opacity 0.45, gone at 4 units
    engine.ActiveScene().Create(puck);

    // At height 1 the opacity is 0.45 * (1 - 1/4) = 0.3375; below the ground it is zero too.
    const struct {
        float height, opacity;
    } cases[] = {{0.0f, 0.45f}, {1.0f, 0.3375f}, {2.0f, 0.225f}, {4.0f, 0.0f}, {9.0f, 0.0f}, {-0.5f, 0.0f}};
    for (const auto& c : cases) {
        puck.Transform().SetPosition({3.0f, c.height, -2.0f});
        EXPECT_NEAR(shadow.Opacity(), c.opacity, 1e-5f) << "at height " << c.height;
        ExpectNear(shadow.GroundPoint(), {3.0f, 0.0f, -2.0f});
    }
}

} // namespace
