#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/scene/LoadError.h"
#include "platform/services/Log.h"

using namespace platform;

namespace {

// Writes every hook it receives into a shared journal as "name.Hook".
class Recorder : public Component {
public:
    Recorder(std::vector<std::string>& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    // Lets a test act in the middle of a frame pass. It runs after the hook is written down, so
    // whatever it triggers appears later in the journal.
    std::function<void(Recorder&)> onFrame;

protected:
    void OnCreate() override { Write("Create"); }
    void OnReady() override { Write("Ready"); }
    void OnFrame() override
    {
        Write("Frame");
        if (onFrame)
            onFrame(*this);
    }
    void OnEnabled() override { Write("Enabled"); }
    void OnDisabled() override { Write("Disabled"); }
    void OnDestroyed() override { Write("Destroyed"); }

private:
    void Write(const char* hook) { journal_.push_back(name_ + "." + hook); }
    std::vector<std::string>& journal_;
    std::string name_;
};

class Lifecycle : public ::testing::Test {
protected:
    Recorder& Add(SceneObject& object, const std::string& name)
    {
        return object.AddComponent<Recorder>(journal, name);
    }
    // Hands over the journal and leaves it empty, so each expectation sees just the hooks since
    // the previous call. Calling it without using the result discards the setup's entries.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }

    std::vector<std::string> journal;  // outlives the engine, whose unload still writes to it
    Engine engine;
    // Bound from the engine, so it has to be declared after it.
    Scene& scene = engine.ActiveScene();
};

TEST_F(Lifecycle, LoadCreatesDepthFirstThenReadiesEverything)
{
    SceneObject& a = scene.CreateObject("A");
    Add(a, "a1");
    Add(a, "a2");
    SceneObject& b = scene.CreateObject("B", &a.Transform());
    Add(b, "b1");
    SceneObject& c = scene.CreateObject("C");
    c.SetActive(false);
    Add(c, "c1");
    SceneObject& d = scene.CreateObject("D");
    Add(d, "d1").SetEnabled(false);

    scene.Create(a);
    scene.Create(c);
    scene.Create(d);
    // Create and Enabled come in pairs, component by component, and a parent's components precede
    // its child's. d1 is switched off itself and is still created, without Enabled. c1 sits on an
    // inactive object and gets nothing yet.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a1.Create", "a1.Enabled", "a2.Create", "a2.Enabled", "b1.Create",
                                                "b1.Enabled", "d1.Create"}));
    scene.RunReady();
    // d1 was created but is disabled, so it is not readied.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a1.Ready", "a2.Ready", "b1.Ready"}));

    // An object that starts inactive is created at its first activation and
    // readied before its first frame.
    c.SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"c1.Create", "c1.Enabled"}));
    engine.Frame();
    // The pending Ready runs before the whole pass, ahead even of a1.Frame, while c1.Frame keeps
    // its place in scene order.
    EXPECT_EQ(Take(), (std::vector<std::string>{"c1.Ready", "a1.Frame", "a2.Frame", "b1.Frame", "c1.Frame"}));
}

TEST_F(Lifecycle, RunTimeAddCreatesAtOnceAndReadiesBeforeItsFirstFrame)
{
    SceneObject& a = scene.CreateObject("A");
    Recorder& a1 = Add(a, "a1");
    scene.Create(a);
    scene.RunReady();
    Take();
    // Adds a component to the object whose frame hook is running, then clears itself so that this
    // happens in one frame only.
    a1.onFrame = [&](Recorder& self) {
        Add(self.Object(), "late");
        self.onFrame = nullptr;
    };
    engine.Frame();
    // The newcomer is created and enabled inside the hook but takes no part in the pass already
    // under way.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a1.Frame", "late.Create", "late.Enabled"}));
    engine.Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"late.Ready", "a1.Frame", "late.Frame"}));
}

TEST_F(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrame)
{
    SceneObject& a = scene.CreateObject("A");
    Recorder& a1 = Add(a, "a1");
    SceneObject& b = scene.CreateObject("B", &a.Transform());
    Add(b, "b1");
    SceneObject& c = scene.CreateObject("C");
    Add(c, "c1");
    scene.Create(a);
    scene.Create(c);
    scene.RunReady();
    Take();

    // The references watch the targets without keeping them alive: they must hold during the frame
    // and read empty after it.
    Ref<SceneObject> refB(b);
    Ref<Recorder> refA1(a1);
    a1.onFrame = [&](Recorder&) {
        engine.Destroy(a);
        // Still there until the end of the frame.
        EXPECT_TRUE(refA1);
        // The child of a marked object can still be found by its path too.
        EXPECT_EQ(scene.Find("A/B"), &b);
    };
    engine.Frame();
    // c1 is not skipped; a and its child go after the frame's updates.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a1.Frame", "c1.Frame", "a1.Disabled", "a1.Destroyed",
                                                "b1.Disabled", "b1.Destroyed"}));
    EXPECT_FALSE(refB);
    EXPECT_FALSE(refA1);
    EXPECT_EQ(refB.Get(), nullptr);
    EXPECT_EQ(scene.Find("A"), nullptr);
}

TEST_F(Lifecycle, AComponentTurnedOffEarlierInAPassIsSkippedInIt)
{
    SceneObject& a = scene.CreateObject("A");
    Recorder& a1 = Add(a, "a1");
    SceneObject& b = scene.CreateObject("B");
    Recorder& b1 = Add(b, "b1");
    SceneObject& c = scene.CreateObject("C");
    Add(c, "c1");
    scene.Create(a);
    scene.Create(b);
    scene.Create(c);
    scene.RunReady();
    // This frame gives the engine a walk that includes b1. The next one must therefore look at
    // b1's state when its turn comes, not when the walk was built.
    engine.Frame();  // the walk of a quiet scene is kept from frame to frame
    Take();
    a1.onFrame = [&](Recorder&) {
        // Runs in a1's hook, ahead of b1's turn in the same pass; Disabled is written at once, and
        // b1.Frame must not follow.
        b.SetActive(false);
        a1.onFrame = nullptr;
    };
    engine.Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a1.Frame", "b1.Disabled", "c1.Frame"}));
    b.SetActive(true);
    b1.SetEnabled(false);
    engine.Frame();
    // Both switches act outside a frame and report immediately. The object is active again, but
    // b1's own flag keeps it out of the pass.
    EXPECT_EQ(Take(), (std::vector<std::string>{"b1.Enabled", "b1.Disabled", "a1.Frame", "c1.Frame"}));
}

// Components with no frame hook of their own drop out of the frame's walk
// once seen; those around them, those added later and those enabled again
// keep their frames, in hierarchy order.
TEST_F(Lifecycle, ComponentsWithoutAFrameHookLeaveTheOthersTheirFrames)
{
    struct Still : Component {};
    SceneObject& a = scene.CreateObject("A");
    a.AddComponent<Still>();
    Add(a, "a1");
    a.AddComponent<Still>();
    SceneObject& b = scene.CreateObject("B");
    b.AddComponent<Still>();
    Recorder& b1 = Add(b, "b1");
    scene.Create(a);
    scene.Create(b);
    engine.Frame();
    Take();
    engine.Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a1.Frame", "b1.Frame"}));

    b1.SetEnabled(false);
    a.AddComponent<Still>();
    engine.Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"b1.Disabled", "a1.Frame"}));
    b1.SetEnabled(true);
    Add(a, "a2");
    engine.Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"b1.Enabled", "a2.Create", "a2.Enabled", "a2.Ready", "a1.Frame",
                                                "a2.Frame", "b1.Frame"}));
}

TEST_F(Lifecycle, DestroyingOneComponentKeepsTheObject)
{
    SceneObject& a = scene.CreateObject("A");
    Recorder& a1 = Add(a, "a1");
    Add(a, "a2");
    scene.Create(a);
    scene.RunReady();
    Take();
    Ref<Transform> transform(a.Transform());
    engine.Destroy(a1);
    // Marked before the frame begins, a1 is still present during it and leaves after the updates.
    engine.Frame();
    // A component marked for destruction takes no more frames.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a2.Frame", "a1.Disabled", "a1.Destroyed"}));
    // The transform is not counted among the components, so a2 alone remains.
    EXPECT_EQ(a.Components().size(), 1u);
    EXPECT_TRUE(transform);
}

TEST_F(Lifecycle, DeactivationDisablesWithoutDestroying)
{
    SceneObject& a = scene.CreateObject("A");
    Add(a, "a1");
    SceneObject& b = scene.CreateObject("B", &a.Transform());
    Add(b, "b1");
    scene.Create(a);
    Take();
    a.SetActive(false);
    // Switching off the parent reaches the child's components, parent first.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a1.Disabled", "b1.Disabled"}));
    // The child's own flag stays set; only its effective state follows the parent. That is how it
    // comes back when the parent does.
    EXPECT_FALSE(b.ActiveInHierarchy());
    EXPECT_TRUE(b.ActiveSelf());
    engine.Frame();
    // RunReady was not called in this test, so this also shows that inactive components are not
    // readied by a frame.
    EXPECT_TRUE(Take().empty());
    a.SetActive(true);
    // Reactivation repeats Enabled but not Create.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a1.Enabled", "b1.Enabled"}));
}

// Moved under a switched-off parent, an object and its children are switched
// off with it; moved out, or under an active one, they come back. A move that
// changes nothing tells nothing.
TEST_F(Lifecycle, MovingUnderAnotherParentSwitchesOnAndOffAsTheParentIs)
{
    SceneObject& off = scene.CreateObject("Off");
    SceneObject& on = scene.CreateObject("On");
    SceneObject& a = scene.CreateObject("A");
    Add(a, "a1");
    SceneObject& b = scene.CreateObject("B", &a.Transform());
    Add(b, "b1");
    for (SceneObject* o : {&off, &on, &a})
        scene.Create(*o);
    off.SetActive(false);
    Take();
    a.Transform().SetParent(&off.Transform());
    EXPECT_EQ(Take(), (std::vector<std::string>{"a1.Disabled", "b1.Disabled"}));
    EXPECT_FALSE(b.ActiveInHierarchy());
    a.Transform().SetParent(&on.Transform());
    EXPECT_EQ(Take(), (std::vector<std::string>{"a1.Enabled", "b1.Enabled"}));
    a.Transform().SetParent(nullptr);
    EXPECT_TRUE(Take().empty());
    b.SetActive(false);
    b.Transform().SetParent(&off.Transform());
    b.Transform().SetParent(nullptr);
    EXPECT_EQ(Take(), (std::vector<std::string>{"b1.Disabled"}));  // its own switch only
}

TEST_F(Lifecycle, UnloadDestroysEveryCreatedComponentAlsoOfInactiveObjects)
{
    SceneObject& a = scene.CreateObject("A");
    Add(a, "a1");
    SceneObject& b = scene.CreateObject("B");
    Add(b, "b1");
    SceneObject& never = scene.CreateObject("Never");
    never.SetActive(false);
    Add(never, "n1");
    scene.Create(a);
    scene.Create(b);
    scene.Create(never);
    b.SetActive(false);
    Ref<SceneObject> refA(a);
    Take();
    scene.Unload();
    // b1 was disabled along with its object, so it gets Destroyed without a second Disabled. n1
    // was never created and therefore gets no hook at all.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a1.Disabled", "a1.Destroyed", "b1.Destroyed"}));
    EXPECT_FALSE(refA);
    EXPECT_TRUE(scene.Roots().empty());
}

TEST_F(Lifecycle, LookupsFollowTheHierarchy)
{
    SceneObject& a = scene.CreateObject("A");
    Recorder& a1 = Add(a, "a1");
    SceneObject& b = scene.CreateObject("B", &a.Transform());
    SceneObject& c = scene.CreateObject("C", &b.Transform());
    Recorder& c1 = Add(c, "c1");
    SceneObject& hidden = scene.CreateObject("Hidden", &a.Transform());
    hidden.SetActive(false);
    Add(hidden, "h1");
    scene.Create(a);

    // The search starts at the object itself, so c finds its own component and not a1 further up.
    EXPECT_EQ(c.GetComponentInParent<Recorder>(), &c1);
    // b has no recorder, so upward the nearest is a1 and downward c1.
    EXPECT_EQ(b.GetComponentInParent<Recorder>(), &a1);
    EXPECT_EQ(b.GetComponentInChildren<Recorder>(), &c1);
    // h1 is left out of this list and of the scene-wide one, because its object is inactive.
    EXPECT_EQ(a.GetComponentsInChildren<Recorder>(), (std::vector<Recorder*>{&a1, &c1}));
    EXPECT_EQ(scene.FindAll<Recorder>(), (std::vector<Recorder*>{&a1, &c1}));
    EXPECT_EQ(scene.Find("A/B/C"), &c);
    EXPECT_EQ(scene.Find("A/X"), nullptr);
}

} // namespace

namespace {

TEST(ComponentSetup, CanBeSwitchedOffBeforeItIsAdded)
{
    Engine engine;
    // Built without an object, so the enabled flag has to be stored in the component and survive
    // the move into one.
    auto component = std::make_unique<Component>();
    component->SetEnabled(false);
    SceneObject& o = engine.ActiveScene().CreateObject("Late");
    Component& added = o.AddComponent(std::move(component));
    engine.ActiveScene().Create(o);
    EXPECT_FALSE(added.Enabled());
    // The object is active; the component's own flag alone makes this false.
    EXPECT_FALSE(added.ActiveAndEnabled());
}

} // namespace

// A hook that fails as the engine closes (a scene reference it finds unset)
// cannot stop anything any more: it is logged, and the engine goes.
TEST(EngineClose, AHookFailingInTheLastUnloadIsLogged)
{
    class FailsOnDestroy : public Component {
    protected:
        // Thrown during the engine's destruction, where an escaping exception would end the
        // process.
        void OnDestroyed() override { throw LoadError("Thrower: FailsOnDestroy._panel is not set"); }
    };
    // Declared outside the engine's scope because the sink still writes to it while the engine is
    // destroyed at the closing brace.
    std::vector<std::string> errors;
    {
        Engine engine;
        engine.Log().AddSink([&errors](Log::Level level, const std::string& line) {
            if (level == Log::Level::Error)
                errors.push_back(line);
        });
        SceneObject& thrower = engine.ActiveScene().CreateObject("Thrower");
        thrower.AddComponent<FailsOnDestroy>();
        engine.ActiveScene().Create(thrower);
    }
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "while the last scene unloaded: Thrower: FailsOnDestroy._panel is not set"}));
}
