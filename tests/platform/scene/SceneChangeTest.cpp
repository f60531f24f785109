#include <gtest/gtest.h>

#include "platform/core/RenderBackend.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneManager.h"

using namespace platform;

namespace {

// Notes its hooks in a class-wide journal, subscribing to a class-wide event
// while enabled, as the game's components do.
class HookProbe : public Component {
public:
    static inline std::vector<std::string> journal;
    static inline Event<> OnPing;
    static void Describe(TypeBuilder<HookProbe>&) {}

protected:
    void OnCreate() override { Write("Create"); }
    void OnReady() override { Write("Ready"); }
    void OnEnabled() override
    {
        Write("Enabled");
        OnPing.Add(this, &HookProbe::Ping);
    }
    void OnDisabled() override
    {
        Write("Disabled");
        OnPing.Remove(this, &HookProbe::Ping);
    }
    void OnDestroyed() override { Write("Destroyed"); }

private:
    void Ping() {}
    void Write(const char* hook) { journal.push_back(Object().Name() + "." + hook); }
};
HOCKEY_COMPONENT(HookProbe, HookProbe);

TEST(SceneChange, TheOldSceneIsDestroyedBeforeTheNewOneIsCreated)
{
    EngineSettings settings;
    settings.assetsDir = HOCKEY_TEST_DATA "/assets";
    Engine engine(settings);
    HookProbe::journal.clear();
    engine.Scenes().LoadNow("HooksA");
    EXPECT_EQ(HookProbe::journal, (std::vector<std::string>{"A.Create", "A.Enabled", "Shown.Create", "Shown.Enabled",
                                                            "A.Ready", "Shown.Ready"}));
    engine.Scenes().Active().Find("A/Hidden")->SetActive(true);
    engine.Scenes().Active().Find("Shown")->SetActive(false);
    // A and the newly shown Hidden are subscribed; Shown dropped out when it was turned off.
    EXPECT_EQ(HookProbe::OnPing.Count(), 2u);

    HookProbe::journal.clear();
    engine.Scenes().LoadScene("HooksB");
    // The swap comes at the end of this frame, so Hidden, turned on before it, still gets its
    // Ready first. Shown is already off and goes straight to Destroyed, without a second Disabled.
    engine.Frame();
    EXPECT_EQ(HookProbe::journal,
              (std::vector<std::string>{"Hidden.Ready", "A.Disabled", "A.Destroyed", "Hidden.Disabled",
                                        "Hidden.Destroyed", "Shown.Destroyed", "B.Create", "B.Enabled", "B.Ready"}));
    engine.Scenes().LoadScene("Loader");
    engine.Frame();
    // Every subscriber left with its scene; the class-wide event outlives it, empty.
    EXPECT_TRUE(HookProbe::OnPing.Empty());
}

// Notes the name of each scene it draws.
class SceneNames : public RenderBackend {
public:
    explicit SceneNames(std::vector<std::string>& drawn) : drawn_(drawn) {}
    void Render(Scene& scene) override { drawn_.push_back(scene.Name()); }

private:
    std::vector<std::string>& drawn_;
};

// A scene is first drawn after its first frame, not at the end of the frame
// it came in, when it has played none.
TEST(SceneChange, TheFrameThatANewSceneComesInIsNotDrawn)
{
    EngineSettings settings;
    settings.assetsDir = HOCKEY_TEST_DATA "/assets";
    Engine engine(settings);
    std::vector<std::string> drawn;
    engine.SetRenderer(std::make_unique<SceneNames>(drawn));
    engine.Scenes().LoadNow("HooksA");
    engine.Frame();
    EXPECT_TRUE(engine.FrameDrawn());

    engine.Scenes().LoadScene("HooksB");
    engine.Frame();
    EXPECT_EQ(engine.Scenes().ActiveName(), "HooksB");
    EXPECT_FALSE(engine.FrameDrawn());
    engine.Frame();
    EXPECT_TRUE(engine.FrameDrawn());
    EXPECT_EQ(drawn, (std::vector<std::string>{"HooksA", "HooksB"}));
}

} // namespace
