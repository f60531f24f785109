/*
 * Builds small scenes from JSON, steps the engine by hand and checks what the props leave behind:
 * pieces in the scene, settings on the engine's fracture effect, distances along a path and
 * overrides on a renderer. One fixture counts debris for the cube, crate and car tests. The other
 * prepares a renderer and a switched-off component, so that each material test chooses when the
 * change happens. The expected numbers lean on the base fixture's 100 frames per second, which
 * makes a step 0.01 s. Tests that build more than once unload the scene first, because building
 * does not empty it.
 */
#include <gtest/gtest.h>

#include "path/PathMover.h"
#include "platform/fracture/MeshFracture.h"
#include "platform/render/FadeAway.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/LoadError.h"
#include "rink/ChangeMaterialProperty.h"
#include "rink/IceCube.h"
#include "rink/RinkFixture.h"
#include "support/Expect.h"

using namespace platform;
using namespace rink_test;

namespace {

class Props : public RinkTest {
protected:
    // Counts the FadeAway components in the whole scene, one for each piece of a break, so
    // leftovers of an earlier break would be counted too.
    int Pieces() const { return static_cast<int>(scene.FindAll<FadeAway>().size()); }
};

// The force is fixed at 20 so that the test can look for the same number on the fracture effect
// after the break.
nlohmann::json CubeObject(int hp, int fragments)
{
    return {{"name", "Cube"},
            {"position", {0, 0.5, 3}},
            {"components",
             {{{"type", "BoxCollider"}, {"_bounciness", 1}},
              {{"type", "MeshRenderer"}, {"_mesh", "Box"}, {"_materials", {{{"_Color", {0.7, 0.9, 1, 0.8}}}}}},
              {{"type", "IceCube"}, {"_hp", hp}, {"_fragments", fragments}, {"_force", 20}}}}};
}

TEST_F(Props, AnIceCubeBreaksOnItsLastHitPoint)
{
    for (const int hp : {1, 3}) {
        SCOPED_TRACE(hp);
        // Removes the last round's puck and pieces; otherwise the count would not start from 0 and
        // the names would no longer be unique.
        scene.Unload();
        Build({PuckObject({0, 0.1f, 0}), CubeObject(hp, 6)});
        Puck& puck = Get<Puck>("Puck");
        // Held as a Ref because the last hit destroys the cube: the Ref then tests false, where a
        // plain pointer would dangle.
        Ref<SceneObject> cube = Find("Cube");
        for (int hit = 1; hit <= hp; ++hit) {
            SCOPED_TRACE(hit);
            ASSERT_TRUE(cube);
            // Every hit starts afresh 2 units short of the cube's centre. At 6 units a second the
            // puck covers 0.06 a frame, so the 100 frames allowed below are ample.
            puck.Transform().SetPosition({0, 0.1f, 1});
            puck.Rigidbody()->SetVelocity({0, 0, 6});
            const int left = cube->GetComponent<IceCube>()->CurrentHp();
            // The test for a vanished cube comes first, since asking a destroyed cube for its hit
            // points would dereference an empty Ref.
            ASSERT_TRUE(RunUntil([&] { return !cube || cube->GetComponent<IceCube>()->CurrentHp() < left; }, 100));
            // With 3 hit points the count reads 0, 0 and then 6: earlier hits shed nothing.
            EXPECT_EQ(Pieces(), hit == hp ? 6 : 0);
            EXPECT_EQ(!cube, hit == hp);
        }
        // The settings of the break stay on the shared effect.
        EXPECT_EQ(engine.Fracture().TargetFragments(), 6);
        EXPECT_FLOAT_EQ(engine.Fracture().Force(), 20.0f);
    }
}

TEST_F(Props, ExplodeIsBoundByNameAndUsesTheScenesSettings)
{
    Build({{{"name", "Crate"},
            {"components",
             {{{"type", "BoxCollider"}},
              {{"type", "MeshRenderer"}},
              {{"type", "ExplodingObject"}, {"_fragments", 4}, {"_force", 12}}}}}});
    // Reaches the method through the registry by its string names instead of calling it directly,
    // so a missing or renamed registration fails here.
    const ComponentType* type = ComponentRegistry::Instance().Find("ExplodingObject");
    ASSERT_NE(type, nullptr);
    const MethodDescriptor* explode = type->FindMethod("Explode");
    ASSERT_NE(explode, nullptr);
    explode->call(*Find("Crate").GetComponent<ExplodingObject>());
    EXPECT_EQ(Pieces(), 4);
    EXPECT_EQ(engine.Fracture().TargetFragments(), 4);
    EXPECT_FLOAT_EQ(engine.Fracture().Force(), 12.0f);
}

TEST_F(Props, AnIceCarStartsItsPathAgainAtOnce)
{
    Build({{{"name", "Track"}, {"components", {{{"type", "RadialWaypath"}, {"_radius", 2}, {"_angle", 180}}}}},
           {{"name", "Car"},
            {"components",
             {{{"type", "PathMover"},
               {"_waypath", "Track"},
               {"_moveSpeed", 5},
               {"_moveOnStart", true},
               {"_endMoveType", 0},
               {"_updateMode", 1}},
              {{"type", "IceCar"}}}}}});
    auto& mover = *Find("Car").GetComponent<Quill::Path::PathMover>();
    std::vector<float> distances;
    // Only collects during the run; the distances are checked afterwards, when each can be
    // compared with the one before it.
    mover.OnMove.Add([&] { distances.push_back(mover.Distance()); });
    int laps = 0;
    // Added after Build has brought the car to life, so it sees the state that the car's own
    // handler leaves.
    mover.OnPathFinish.Add([&] {
        ++laps;
        // The car's handler ran first: back at the start and moving.
        EXPECT_EQ(mover.Distance(), 0.0f);
        EXPECT_TRUE(mover.IsMoving());
    });
    RunFor(4.0);
    const float total = mover.Path()->TotalDistance();
    // A half circle of radius 2 is about 6.28 long and 4 s at 5 units a second cover 20, so 20 /
    // 6.28 gives 3 whole laps. The overshoot dropped at each end is less than one step of 0.05 and
    // does not change that count.
    EXPECT_EQ(laps, static_cast<int>(4.0f * 5.0f / total));
    // The step after an end starts from 0.
    for (std::size_t i = 1; i < distances.size(); ++i)
        if (distances[i - 1] >= total) {
            // One step is 5 * 0.01 = 0.05. A larger value would mean that the overshoot of the
            // finished lap had been carried into the new one.
            EXPECT_NEAR(distances[i], 5.0f * 0.01f, 1e-5f);
        }
}

class MaterialChanges : public RinkTest {
protected:
    // A renderer that already carries an override, and the component, off at first.
    ChangeMaterialProperty& Rig(nlohmann::json fields)
    {
        fields["type"] = "ChangeMaterialProperty";
        // Enabled from the start, the component would act during Build, before the override below
        // is in place, and the tests could not tell what it keeps or clears.
        fields["enabled"] = false;
        Build({{{"name", "Prop"}, {"components", {{{"type", "MeshRenderer"}}, fields}}}});
        MaterialPropertyBlock existing;
        existing.SetFloat("_Glossiness", 0.1f);
        Renderer().SetPropertyBlock(existing);
        return Get<ChangeMaterialProperty>("Prop");
    }
    MeshRenderer& Renderer() { return Get<MeshRenderer>("Prop"); }
};

// Asks for every kind of change at once; tests copy it and alter the copy.
const nlohmann::json kChanges = {{"_changeMainColor", true},
                                 {"_mainColor", {1, 0, 0, 1}},
                                 {"_changeEmissionColor", true},
                                 {"_emissionColor", {0, 0.5, 0, 1}},
                                 {"_changeFloats", {{{"_floatName", "_Glossiness"}, {"_floatValue", 0.9}}}},
                                 {"_changeTextures",
                                  {{{"_textureName", "_MainTex"}, {"_texture", nullptr}},
                                   {{"_textureName", "_DetailTex"}, {"_texture", "Rink"}}}}};

TEST_F(MaterialChanges, OnEnableTheyGoOnKeepingOverridesAlreadyThere)
{
    nlohmann::json fields = kChanges;
    // Without float changes nothing asks for a new _Glossiness, so the 0.1 set by Rig shows
    // whether the block was extended or replaced.
    fields["_changeFloats"] = nlohmann::json::array();
    ChangeMaterialProperty& change = Rig(fields);
    change.SetEnabled(true);
    MeshRenderer& r = Renderer();
    EXPECT_EQ(r.ColorProperty("_Color"), Color(1, 0, 0, 1));
    EXPECT_EQ(r.ColorProperty("_Emission"), Color(0, 0.5f, 0, 1));
    EXPECT_EQ(r.ColorProperty("_SpecColor"), Color(0.2f, 0.2f, 0.2f, 1)) << "not asked for";
    EXPECT_EQ(r.FloatProperty("_Glossiness"), 0.1f) << "the earlier override stays";
    MaterialPropertyBlock block;
    // The block itself is read because the renderer answers with a default Texture even when there
    // is no entry; only the block tells "not set" from "set to nothing".
    r.GetPropertyBlock(block);
    // The entry without a texture leaves the main texture alone.
    EXPECT_EQ(block.GetTexture("_MainTex"), std::nullopt);
    EXPECT_EQ(r.TextureProperty("_MainTex"), Texture());
    EXPECT_EQ(block.GetTexture("_DetailTex"), Texture("Rink"));
}

TEST_F(MaterialChanges, MethodModeClearsOnEnableAndAppliesOnlyOnRequest)
{
    nlohmann::json fields = kChanges;
    fields["_changeEventPlayMode"] = 1;
    ChangeMaterialProperty& change = Rig(fields);
    change.SetEnabled(true);
    // Clearing drops the whole block, including the 0.1 that Rig put there and not just the
    // component's own properties.
    EXPECT_FALSE(Renderer().HasPropertyBlock());
    EXPECT_EQ(Renderer().ColorProperty("_Color"), Color(1.0f));
    // Shows that no later frame applies the changes by itself.
    Frames(3);
    EXPECT_FALSE(Renderer().HasPropertyBlock());

    const MethodDescriptor* update = ComponentRegistry::Instance().Find("ChangeMaterialProperty")->FindMethod("UpdateMaterial");
    ASSERT_NE(update, nullptr);
    update->call(change);
    EXPECT_EQ(Renderer().ColorProperty("_Color"), Color(1, 0, 0, 1));
    EXPECT_EQ(Renderer().FloatProperty("_Glossiness"), 0.9f);

    // Enabled again, it clears them again.
    change.SetEnabled(false);
    change.SetEnabled(true);
    EXPECT_FALSE(Renderer().HasPropertyBlock());
}

TEST_F(MaterialChanges, SetMainColorBeforeAnyUpdateKeepsTheRenderersOverrides)
{
    // The component stays disabled and is never updated, so SetMainColor has to start from the
    // block already on the renderer; starting from an empty one would lose the 0.1.
    ChangeMaterialProperty& change = Rig({{"_mainColorName", "_Color"}});
    change.SetMainColor({0, 0, 1, 1});
    EXPECT_EQ(Renderer().ColorProperty("_Color"), Color(0, 0, 1, 1));
    EXPECT_EQ(Renderer().FloatProperty("_Glossiness"), 0.1f);
}

TEST_F(MaterialChanges, MalformedEntriesAreLoadErrorsNamingTheField)
{
    // In turn: a key the entry does not know, a name that is a number, and a bare string where an
    // object belongs.
    const nlohmann::json bad[] = {
        {{"_changeFloats", {{{"_floatName", "_Glossiness"}, {"_value", 1}}}}},
        {{"_changeFloats", {{{"_floatName", 3}}}}},
        {{"_changeTextures", {"_MainTex"}}},
    };
    for (const nlohmann::json& fields : bad) {
        SCOPED_TRACE(fields.dump());
        scene.Unload();
        try {
            Rig(fields);
            // Reached only if no exception came. It records the failure without stopping, so the
            // remaining cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const LoadError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("Prop"), std::string::npos) << what;
            // Each case has a single top-level key, so the first key is the field the message must
            // name.
            EXPECT_NE(what.find(fields.begin().key()), std::string::npos) << what;
        }
    }
}

} // namespace
