#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/LoadError.h"
#include "platform/scene/SceneLoader.h"

using namespace platform;

namespace {

MeshRenderer& Load(Engine& engine, const nlohmann::json& renderer)
{
    // The type is added to a copy, so the caller's JSON stays as written for the failure output.
    nlohmann::json component = renderer;
    component["type"] = "MeshRenderer";
    // In nlohmann JSON a braced list made only of pairs that start with a string becomes an
    // object, and other lists become arrays. The extra braces around an object therefore make the
    // one-element arrays for objects, children and components.
    const nlohmann::json doc = {{"objects", {{{"name", "Rink"}, {"children", {{{"name", "Ice"}, {"components", {component}}}}}}}}};
    SceneLoader loader(engine.Scenes());
    auto roots = loader.BuildScene(engine.ActiveScene(), doc, "test.json");
    engine.ActiveScene().Create(*roots.front());
    // The reference points into the engine's scene, so it must not outlive the engine passed in.
    return *engine.ActiveScene().Find("Rink/Ice")->GetComponent<MeshRenderer>();
}

std::string LoadFailure(const nlohmann::json& renderer)
{
    Engine engine;
    try {
        Load(engine, renderer);
    } catch (const LoadError& e) {
        return e.what();
    }
    // This text holds none of the fragments the cases look for, so a renderer that loads by
    // mistake fails its case.
    return "(loaded)";
}

TEST(MeshRenderer, SceneFilesSetTheShapeAndMaterials)
{
    Engine engine;
    const MeshRenderer& r = Load(engine, {{"_mesh", "Plane"},
                                          {"_materials",
                                           {{{"_Color", {0.9, 0.95, 1.0}}, {"_MainTex", "Rink"}, {"_Glossiness", 0.8}},
                                            {{"shader", "Unlit"}, {"_Color", {1, 0, 0, 0.5}}}}}});
    EXPECT_EQ(r.Shape(), PrimitiveShape::Plane);
    ASSERT_EQ(r.Materials().size(), 2u);
    EXPECT_EQ(r.Materials()[0].GetShader(), Material::Shader::Standard);
    EXPECT_EQ(*r.ColorProperty("_Color"), Color(0.9f, 0.95f, 1.0f, 1.0f));
    EXPECT_EQ(*r.TextureProperty("_MainTex"), Texture("Rink"));
    EXPECT_FLOAT_EQ(*r.FloatProperty("_Glossiness"), 0.8f);
    // Left out: the shader's defaults.
    EXPECT_EQ(*r.ColorProperty("_SpecColor"), Color(0.2f, 0.2f, 0.2f, 1.0f));
    EXPECT_EQ(*r.ColorProperty("_Emission"), Color(0.0f));
    EXPECT_EQ(r.Materials()[1].GetShader(), Material::Shader::Unlit);
    EXPECT_EQ(*r.ColorProperty("_Color", 1), Color(1.0f, 0.0f, 0.0f, 0.5f));
    // Unlit lacks this property, and index 2 is past the two materials; both give an empty result
    // instead of an error.
    EXPECT_FALSE(r.ColorProperty("_SpecColor", 1));
    EXPECT_FALSE(r.ColorProperty("_Color", 2));
}

TEST(MeshRenderer, ARendererWithoutFieldsIsAWhiteBox)
{
    Engine engine;
    // Load adds only the type to the empty object, so everything read below is a default,
    // including the single material that no field asked for.
    const MeshRenderer& r = Load(engine, nlohmann::json::object());
    EXPECT_EQ(r.Shape(), PrimitiveShape::Box);
    ASSERT_EQ(r.Materials().size(), 1u);
    EXPECT_EQ(*r.ColorProperty("_Color"), Color(1.0f));
    EXPECT_EQ(*r.TextureProperty("_MainTex"), Texture());
}

TEST(MeshRenderer, BadMaterialsAndShapesAreLoadErrorsNamingTheProperty)
{
    // Each case lists fragments that must all occur in the message, in any order.
    const struct {
        nlohmann::json renderer;
        std::vector<std::string> said;
    } cases[] = {
        {{{"_mesh", "Cone"}}, {"Rink/Ice", "_mesh", "\"Box\""}},
        {{{"_materials", {{{"_Colour", {1, 0, 0}}}}}}, {"Rink/Ice", "_materials", "element 0", "_Colour", "no such property"}},
        {{{"_materials", {{{"shader", "Unlit"}, {"_Emission", {1, 0, 0}}}}}}, {"_Emission", "Unlit"}},
        {{{"_materials", {{{"shader", "Glass"}}}}}, {"shader", "Glass"}},
        {{{"_materials", {{{"_Color", "red"}}}}}, {"_Color", "[r, g, b, a]"}},
        {{{"_materials", {{{"_MainTex", 3}}}}}, {"_MainTex", "texture name"}},
        {{{"_materials", {{{"_Glossiness", {1}}}}}}, {"_Glossiness", "a number"}},
        {{{"_materials", {"Ice"}}}, {"_materials", "material object"}},
    };
    for (const auto& c : cases) {
        const std::string message = LoadFailure(c.renderer);
        for (const std::string& part : c.said)
            EXPECT_NE(message.find(part), std::string::npos) << c.renderer.dump() << " -> " << message;
    }
}

// The rink props tint one renderer by property name, read what is already
// there first, and later remove their overrides again.
TEST(MeshRenderer, PropertyBlocksOverrideByNameAndComeOff)
{
    Engine engine;
    MeshRenderer& r = Load(engine, {{"_materials", {{{"_Color", {0, 0, 1}}}, {{"shader", "Unlit"}}}}});
    EXPECT_FALSE(r.HasPropertyBlock());

    MaterialPropertyBlock block;
    // A leftover value that must be gone after the read: reading replaces the block's contents
    // instead of merging into them.
    block.SetFloat("_Stale", 1.0f);
    r.GetPropertyBlock(block);
    EXPECT_TRUE(block.IsEmpty()) << "reading a renderer without overrides gives an empty block";

    block.SetColor("_Color", Color(1, 0, 0, 1));
    block.SetColor("_Emission", Color(0.5f, 0.5f, 0, 0));
    block.SetFloat("_Glossiness", 0.1f);
    block.SetTexture("_MainTex", Texture("Blob"));
    block.SetColor("_Tint", Color(0, 1, 0, 1));  // no shader has it: kept, never drawn
    r.SetPropertyBlock(block);
    block.SetColor("_Color", Color(0, 1, 0, 1));  // the renderer keeps its own copy

    EXPECT_TRUE(r.HasPropertyBlock());
    EXPECT_EQ(*r.ColorProperty("_Color"), Color(1, 0, 0, 1));
    EXPECT_EQ(*r.ColorProperty("_Emission"), Color(0.5f, 0.5f, 0, 0));
    EXPECT_FLOAT_EQ(*r.FloatProperty("_Glossiness"), 0.1f);
    EXPECT_EQ(*r.TextureProperty("_MainTex"), Texture("Blob"));
    EXPECT_EQ(*r.ColorProperty("_SpecColor"), Color(0.2f, 0.2f, 0.2f, 1.0f)) << "not overridden";
    EXPECT_FALSE(r.ColorProperty("_Tint"));
    // The block covers every material, within what each shader has.
    EXPECT_EQ(*r.ColorProperty("_Color", 1), Color(1, 0, 0, 1));
    EXPECT_FALSE(r.ColorProperty("_Emission", 1));
    // The materials themselves are untouched.
    EXPECT_EQ(*r.Materials()[0].GetColor("_Color"), Color(0, 0, 1, 1));

    // Setting a block replaces the whole set of overrides, so adding one means reading the current
    // block, changing it and setting it back. The read includes _Tint, although the renderer's own
    // lookup does not report it.
    MaterialPropertyBlock read;
    r.GetPropertyBlock(read);
    EXPECT_EQ(*read.GetColor("_Color"), Color(1, 0, 0, 1));
    EXPECT_EQ(*read.GetColor("_Tint"), Color(0, 1, 0, 1));
    read.SetColor("_SpecColor", Color(1.0f));
    r.SetPropertyBlock(read);
    EXPECT_EQ(*r.ColorProperty("_SpecColor"), Color(1.0f));
    EXPECT_EQ(*r.ColorProperty("_Color"), Color(1, 0, 0, 1)) << "earlier overrides stay";

    r.ClearPropertyBlock();
    EXPECT_FALSE(r.HasPropertyBlock());
    EXPECT_EQ(*r.ColorProperty("_Color"), Color(0, 0, 1, 1));

    // Puts the overrides back, _MainTex among them, so that the empty block has something to
    // remove.
    r.SetPropertyBlock(read);
    r.SetPropertyBlock(MaterialPropertyBlock());
    EXPECT_FALSE(r.HasPropertyBlock()) << "an empty block removes the overrides";
    EXPECT_EQ(*r.TextureProperty("_MainTex"), Texture());
}

TEST(MeshRenderer, MaterialsRefuseValuesTheirShaderLacks)
{
    Material unlit(Material::Shader::Unlit);
    EXPECT_TRUE(unlit.SetColor("_Color", Color(0.5f)));
    // A refused setter returns false and stores nothing, so the getter below stays empty.
    EXPECT_FALSE(unlit.SetColor("_SpecColor", Color(0.5f)));
    EXPECT_FALSE(unlit.SetFloat("_Glossiness", 0.5f));
    EXPECT_FALSE(unlit.SetTexture("_BumpMap", Texture("Rink")));
    EXPECT_FALSE(unlit.GetColor("_SpecColor"));
    EXPECT_EQ(*unlit.GetColor("_Color"), Color(0.5f));
    Material lit;
    EXPECT_FALSE(lit.SetFloat("_Color", 1.0f)) << "a colour property is not a float";
}

} // namespace
