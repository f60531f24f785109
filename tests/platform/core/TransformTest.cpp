#include <gtest/gtest.h>

#include "support/Expect.h"

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"

using namespace platform;

namespace {

TEST(Transform, ChildrenFollowTheirParent)
{
    Engine engine;
    Scene& scene = engine.ActiveScene();
    Transform& parent = scene.CreateObject("Parent").Transform();
    Transform& child = scene.CreateObject("Child", &parent).Transform();
    parent.SetPosition({1, 0, 0});
    parent.SetRotation(Euler(0, 90, 0));
    child.SetLocalPosition({0, 0, 2});
    ExpectNear(child.Position(), {3, 0, 0});
    ExpectNear(child.Forward(), {1, 0, 0});
    ExpectNear(child.Right(), {0, 0, -1});

    child.SetPosition({1, 0, 5});
    ExpectNear(child.LocalPosition(), {-5, 0, 0});
    ExpectNear(parent.InverseTransformPoint({1, 0, 5}), {-5, 0, 0});

    // Reparenting keeps the world pose unless asked otherwise.
    child.SetParent(nullptr);
    ExpectNear(child.Position(), {1, 0, 5});
    ExpectNear(child.Forward(), {1, 0, 0});
    EXPECT_EQ(scene.Roots().back(), &child.Object());
    child.SetParent(&parent, false);
    ExpectNear(child.Position(), parent.TransformPoint({1, 0, 5}));
    EXPECT_EQ(parent.Child(0), &child);

    // A parent cannot become its own descendant.
    parent.SetParent(&child);
    EXPECT_EQ(parent.Parent(), nullptr);
}

// Whether an object is active in its hierarchy follows every change of an
// active flag and every move to another parent, down to the grandchildren.
TEST(Transform, ActivityInTheHierarchyFollowsMovesAndFlags)
{
    Engine engine;
    Scene& scene = engine.ActiveScene();
    SceneObject& a = scene.CreateObject("A");
    SceneObject& b = scene.CreateObject("B", &a.Transform());
    SceneObject& c = scene.CreateObject("C", &b.Transform());
    SceneObject& off = scene.CreateObject("Off");
    off.SetActive(false);

    const auto expect = [&](bool inA, bool inB, bool inC) {
        EXPECT_EQ(a.ActiveInHierarchy(), inA);
        EXPECT_EQ(b.ActiveInHierarchy(), inB);
        EXPECT_EQ(c.ActiveInHierarchy(), inC);
    };
    expect(true, true, true);
    a.SetActive(false);
    expect(false, false, false);
    c.Transform().SetParent(nullptr);
    expect(false, false, true);
    c.Transform().SetParent(&b.Transform(), false);
    expect(false, false, false);
    a.SetActive(true);
    expect(true, true, true);
    // B takes C along under an inactive parent, and out again with it.
    b.Transform().SetParent(&off.Transform());
    expect(true, false, false);
    off.SetActive(true);
    expect(true, true, true);
    b.SetActive(false);
    off.SetActive(false);
    off.SetActive(true);
    expect(true, false, false);
    b.Transform().SetParent(&a.Transform());
    b.SetActive(true);
    expect(true, true, true);

    // Nor can an object go under its grandchild.
    a.Transform().SetParent(&c.Transform());
    EXPECT_EQ(a.Transform().Parent(), nullptr);
    EXPECT_EQ(c.Path(), "A/B/C");
}

// A world pose read once is kept until something up the chain changes: every
// kind of change to any link of a chain of three shows at its end, whether
// the end was read before or not.
TEST(Transform, WorldPoseFollowsEveryChangeUpTheChain)
{
    Engine engine;
    Scene& scene = engine.ActiveScene();
    Transform& a = scene.CreateObject("A").Transform();
    Transform& b = scene.CreateObject("B", &a).Transform();
    Transform& c = scene.CreateObject("C", &b).Transform();
    Transform& other = scene.CreateObject("Other").Transform();
    other.SetPosition({0, 5, 0});
    a.SetPosition({1, 0, 0});
    b.SetLocalPosition({0, 0, 2});
    c.SetLocalPosition({0, 1, 1});

    // The chain's matrix made from the local poses alone.
    const auto expected = [](const Transform& t) {
        glm::mat4 m(1.0f);
        for (const Transform* p = &t; p; p = p->Parent())
            m = glm::translate(glm::mat4(1.0f), p->LocalPosition()) * glm::mat4_cast(p->LocalRotation()) *
                glm::scale(glm::mat4(1.0f), p->LocalScale()) * m;
        return Vector3(m * glm::vec4(0, 0, 0, 1));
    };
    const auto turned = [](const Transform& t) {
        Quaternion q = Identity();
        for (const Transform* p = &t; p; p = p->Parent())
            q = p->LocalRotation() * q;
        return glm::normalize(q);
    };
    const Transform::LocalPose bAtStart = b.Local();
    const struct {
        const char* change;
        std::function<void()> make;
    } changes[] = {
        {"the root moves", [&] { a.SetPosition({-2, 0, 3}); }},
        {"the root turns", [&] { a.SetRotation(Euler(0, 90, 0)); }},
        {"the root grows", [&] { a.SetLocalScale({2, 1, 2}); }},
        {"the middle turns", [&] { b.SetLocalRotation(Euler(30, 0, 0)); }},
        {"the middle is put back", [&] { b.Restore(bAtStart); }},
        {"the end moves", [&] { c.SetLocalPosition({1, 0, 0}); }},
        {"the middle goes under another", [&] { b.SetParent(&other, false); }},
        {"the middle comes back keeping its pose", [&] { b.SetParent(&a); }},
    };
    for (const auto& step : changes) {
        SCOPED_TRACE(step.change);
        ExpectNear(c.Position(), expected(c));  // read, so a stale pose would be kept
        step.make();
        ExpectNear(c.Position(), expected(c));
        ExpectNear(c.Forward(), turned(c) * kForward);
    }
}

TEST(Ref, ReadsEmptyOnceItsTargetIsDestroyed)
{
    Engine engine;
    Scene& scene = engine.ActiveScene();
    SceneObject& a = scene.CreateObject("A");
    scene.Create(a);
    Ref<SceneObject> object(a);
    Ref<Transform> transform(a.Transform());
    Ref<SceneObject> none;
    EXPECT_TRUE(object);
    EXPECT_FALSE(none);
    engine.Destroy(a);
    engine.Frame();
    EXPECT_FALSE(object);
    EXPECT_FALSE(transform);
    EXPECT_EQ(transform.Get(), nullptr);
}

} // namespace
