#include <gtest/gtest.h>

#include "support/Expect.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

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
