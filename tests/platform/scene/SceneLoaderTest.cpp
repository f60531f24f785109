#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include "app/TempFolder.h"

#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/LoadError.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateData.h"
#include "platform/services/Journal.h"

using namespace platform;

namespace {

// A component with a field of every kind scene files can set.
class FieldProbe : public Component {
public:
    enum class Mode { A, B, C };
    float _force = 10.0f;
    int _count = 7;
    bool _on = false;
    std::string _label = "default";
    Vector3 _offset{0.0f};
    Vector2 _screen{0.0f};
    Color _tint{1.0f};
    Quaternion _turn = Identity();
    Mode _mode = Mode::A;
    // The declared type decides what a reference takes from the object named: in the Small scene
    // _target, _gates and _gatesTransform all lead to Rink/Gates, as the object, its FieldProbe
    // and its transform.
    Ref<SceneObject> _target;
    Ref<FieldProbe> _gates;
    Ref<platform::Transform> _gatesTransform;
    std::vector<Ref<SceneObject>> _points;
    Template _effect;
    Ref<SceneObject> _none;
    // Not registered in Describe, so scene files cannot set it; it only counts calls of Ping.
    int pings = 0;

    void Ping() { ++pings; }

    // The names given here are the keys of the scene files and the ones error messages quote. A
    // key without an entry here is refused as an unknown field, so a new field must be added to
    // this list as well.
    static void Describe(TypeBuilder<FieldProbe>& t)
    {
        t.Field("_force", &FieldProbe::_force)
            .Field("_count", &FieldProbe::_count)
            .Field("_on", &FieldProbe::_on)
            .Field("_label", &FieldProbe::_label)
            .Field("_offset", &FieldProbe::_offset)
            .Field("_screen", &FieldProbe::_screen)
            .Field("_tint", &FieldProbe::_tint)
            .Field("_turn", &FieldProbe::_turn)
            .Field("_mode", &FieldProbe::_mode)
            .Field("_target", &FieldProbe::_target)
            .Field("_gates", &FieldProbe::_gates)
            .Field("_gatesTransform", &FieldProbe::_gatesTransform)
            .Field("_points", &FieldProbe::_points)
            .Field("_effect", &FieldProbe::_effect)
            .Field("_none", &FieldProbe::_none)
            .Method("Ping", &FieldProbe::Ping);
    }
};
HOCKEY_COMPONENT(FieldProbe, FieldProbe);

EngineSettings TestAssets()
{
    EngineSettings settings;
    settings.assetsDir = HOCKEY_TEST_DATA "/assets";
    return settings;
}

TEST(SceneLoader, SetsEveryKindOfField)
{
    Engine engine(TestAssets());
    engine.Scenes().LoadNow("Small");
    Scene& scene = engine.ActiveScene();
    EXPECT_EQ(scene.Name(), "Small");
    EXPECT_EQ(scene.BuildIndex(), 1);

    SceneObject* rink = scene.Find("Rink");
    ASSERT_NE(rink, nullptr);
    EXPECT_EQ(rink->Tag(), "Ice");
    EXPECT_NEAR(rink->Transform().Forward().x, 1.0f, 1e-5f);
    auto* probe = rink->GetComponent<FieldProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->_force, 12.5f);
    EXPECT_EQ(probe->_count, -3);
    EXPECT_TRUE(probe->_on);
    EXPECT_EQ(probe->_label, "rink");
    EXPECT_EQ(probe->_offset, Vector3(1, 2, 3));
    EXPECT_EQ(probe->_screen, Vector2(4, 5));
    EXPECT_EQ(probe->_tint, Color(0.5f, 0.25f, 1.0f, 1.0f));
    EXPECT_NEAR((probe->_turn * Vector3(0, 0, 1)).z, -1.0f, 1e-5f);
    EXPECT_EQ(probe->_mode, FieldProbe::Mode::C);

    SceneObject* gates = scene.Find("Rink/Gates");
    ASSERT_NE(gates, nullptr);
    EXPECT_FALSE(gates->ActiveSelf());
    EXPECT_EQ(probe->_target.Get(), gates);
    EXPECT_EQ(probe->_gates.Get(), gates->GetComponent<FieldProbe>());
    EXPECT_FALSE(gates->GetComponent<FieldProbe>()->Enabled());
    EXPECT_EQ(probe->_gatesTransform.Get(), &gates->Transform());
    ASSERT_EQ(probe->_points.size(), 2u);
    EXPECT_EQ(probe->_points[0].Get(), rink);
    EXPECT_FALSE(probe->_none);
    ASSERT_TRUE(probe->_effect);
    EXPECT_EQ(probe->_effect->name, "Spark");
    EXPECT_EQ(ComponentRegistry::Instance().NameOf(*probe), "FieldProbe");

    // Defaults stay where the file says nothing.
    EXPECT_EQ(gates->GetComponent<FieldProbe>()->_force, 10.0f);

    // A template is copied in with its own references resolved inside the copy.
    SceneObject& spark = engine.Instantiate(probe->_effect, {0, 1, 0}, Identity());
    auto* sparkProbe = spark.GetComponent<FieldProbe>();
    EXPECT_EQ(sparkProbe->_label, "spark");
    EXPECT_EQ(sparkProbe->_target.Get(), &spark.Transform().Child(0)->Object());
    EXPECT_EQ(spark.Transform().Position(), Vector3(0, 1, 0));

    // Methods are callable by name (buttons, animation events).
    const ComponentType* type = ComponentRegistry::Instance().Find("FieldProbe");
    type->FindMethod("Ping")->call(*probe);
    EXPECT_EQ(probe->pings, 1);
}

TEST(SceneLoader, BrokenFilesFailWithOneLineNamingWhere)
{
    const std::string scenes = HOCKEY_TEST_DATA "/assets/scenes/";
    struct Case {
        std::string scene;
        std::string message;
    };
    const Case cases[] = {
        {"Broken", scenes + "Broken.json:3:58: bad JSON: syntax error"},
        {"Dangling", scenes + "Dangling.json: object 'A/B', component 'FieldProbe', field '_target': "
                              "no object 'A/Nope' in this file"},
        {"UnknownType", scenes + "UnknownType.json: object 'A', component 'NoSuchThing': unknown component type"},
        {"UnknownField", scenes + "UnknownField.json: object 'A', component 'FieldProbe', field '_forse': "
                                  "unknown field"},
        {"WrongType", scenes + "WrongType.json: object 'A', component 'FieldProbe', field '_count': "
                               "expected an integer, got string \"three\""},
        {"Missing", scenes + "Missing.json: cannot open the file"},
        {"Nowhere", "no scene named \"Nowhere\" in the build (" HOCKEY_TEST_DATA "/assets/scenes/build.json); it has: "
                    "Loader, Small, Broken,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        Engine engine(TestAssets());
        engine.Scenes().LoadNow("Loader");
        try {
            engine.Scenes().LoadNow(c.scene);
            ADD_FAILURE() << "loaded";
        } catch (const LoadError& e) {
            const std::string what = e.what();
            EXPECT_EQ(what.substr(0, c.message.size()), c.message) << what;
            EXPECT_EQ(what.find('\n'), std::string::npos);
        }
        // A failed load leaves the scene that was there.
        EXPECT_EQ(engine.Scenes().ActiveName(), "Loader");
    }
    Engine engine(TestAssets());
    EXPECT_THROW(engine.Scenes().LoadNow(99), LoadError);
    try {
        engine.Scenes().LoadNow(-1);
    } catch (const LoadError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "no scene with build index -1 in the build (" HOCKEY_TEST_DATA "/assets/scenes/build.json, 10 scenes)");
    }
}

// A build without scenes cannot start; the error says which list is empty.
TEST(SceneLoader, AnEmptyBuildListIsNamed)
{
    TempFolder dir;
    std::filesystem::create_directories(dir.Path() / "scenes");
    std::ofstream(dir.File("scenes/build.json")) << R"({ "scenes": [] })";
    EngineSettings settings;
    settings.assetsDir = dir.Path().string();
    try {
        Engine engine(settings);
        ADD_FAILURE() << "started";
    } catch (const LoadError& e) {
        EXPECT_EQ(std::string(e.what()), dir.File("scenes/build.json") + ": the build lists no scenes; it needs at least the loader scene");
    }
}

TEST(SceneLoader, RequestedLoadsHappenAtTheEndOfTheFrame)
{
    Engine engine(TestAssets());
    // Set before the first load, since the count below expects the entries of both loads to be
    // kept.
    engine.Journal().SetKeep(platform::Keep::Everything);
    engine.Scenes().LoadNow(0);
    engine.Scenes().LoadScene("Small");
    // LoadScene only makes the request, where LoadNow swaps at once; the old scene stays active
    // until the frame ends.
    EXPECT_EQ(engine.Scenes().ActiveName(), "Loader");
    engine.Frame();
    EXPECT_EQ(engine.Scenes().ActiveName(), "Small");
    EXPECT_EQ(engine.Scenes().ActiveIndex(), 1);
    const auto range = engine.Journal().Entries();
    // Copied into a vector so that entries can be counted and reached by index.
    const std::vector<Journal::Entry> entries(range.begin(), range.end());
    // One entry for each load: Loader at once, then Small in the first frame.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].type, "scene_loaded");
    EXPECT_EQ(entries[1].frame, 1);
    EXPECT_EQ(entries[1].Fields().dump(), R"({"name":"Small","index":1})");
}

// Builds an inline scene file, as the scene manager would, into a scene of its own.
std::vector<SceneObject*> BuildInline(Engine& engine, Scene& scene, const char* text)
{
    // The file name is only a label for error messages; nothing is read from it. The roots are not
    // passed on to the scene's Create, as these tests look at structure and references alone.
    return SceneLoader(engine.Scenes()).BuildScene(scene, nlohmann::json::parse(text), "Inline.json");
}

TEST(SceneLoader, PlacesTemplatesWithTheirOwnReferencesAndTheEntrysOverrides)
{
    Engine engine(TestAssets());
    // Declared after the engine it refers to, so it is destroyed first. The index of -1 keeps it
    // out of the build's own numbering.
    Scene scene(engine, "Inline", -1);
    BuildInline(engine, scene, R"({ "objects": [
        { "name": "Screens", "template": "Panel", "tag": "Menu", "active": false, "position": [0, 5, 0] },
        { "name": "Other", "template": "Panel" },
        { "name": "Holder", "children": [ { "name": "Board", "template": "Board", "rotation": [0, 90, 0] } ] },
        { "name": "User", "components": [ { "type": "FieldProbe", "_target": "Screens/Button",
                                            "_points": ["Holder/Board/Left/Button", "Other"] } ] }
    ] })");

    SceneObject* screens = scene.Find("Screens");
    SceneObject* other = scene.Find("Other");
    ASSERT_NE(screens, nullptr);
    ASSERT_NE(other, nullptr);
    // The placed root takes the entry's name in place of the template's, so paths start at Screens
    // or Other.
    EXPECT_EQ(scene.Find("Panel"), nullptr);
    // The entry's name, tag, active flag and position win; what it leaves out stays the template's.
    EXPECT_EQ(screens->Tag(), "Menu");
    EXPECT_FALSE(screens->ActiveSelf());
    EXPECT_EQ(screens->Transform().LocalPosition(), Vector3(0, 5, 0));
    EXPECT_EQ(other->Tag(), "UI");
    EXPECT_TRUE(other->ActiveSelf());
    EXPECT_EQ(other->Transform().LocalPosition(), Vector3(1, 2, 3));

    // Each copy's references point into that copy.
    EXPECT_EQ(screens->GetComponent<FieldProbe>()->_target.Get(), scene.Find("Screens/Button"));
    EXPECT_EQ(screens->GetComponent<FieldProbe>()->_gates.Get(),
              scene.Find("Screens/Button")->GetComponent<FieldProbe>());
    // Two copies of one template stand side by side. Had references been resolved once for the
    // template, this one would lead to Screens/Button.
    EXPECT_EQ(other->GetComponent<FieldProbe>()->_target.Get(), scene.Find("Other/Button"));
    EXPECT_EQ(scene.Find("Other/Button")->GetComponent<FieldProbe>()->_label, "button");

    // Templates placed inside a template, under a parent of the scene.
    SceneObject* board = scene.Find("Holder/Board");
    ASSERT_NE(board, nullptr);
    // A turn of 90 degrees about y takes forward from z to x.
    EXPECT_NEAR(board->Transform().Forward().x, 1.0f, 1e-5f);
    auto* boardProbe = board->GetComponent<FieldProbe>();
    // The outer template's reference reaches into a template placed inside it, so the inner copy
    // must be there before the reference is resolved.
    EXPECT_EQ(boardProbe->_target.Get(), scene.Find("Holder/Board/Right/Button"));
    ASSERT_EQ(boardProbe->_points.size(), 2u);
    EXPECT_EQ(boardProbe->_points[0].Get(), scene.Find("Holder/Board/Left"));
    EXPECT_EQ(scene.Find("Holder/Board/Left")->Transform().LocalPosition(), Vector3(-1, 0, 0));
    EXPECT_FALSE(scene.Find("Holder/Board/Right")->ActiveSelf());
    // The inner copy keeps its own references to itself, just as a copy placed directly in a scene
    // does.
    EXPECT_EQ(scene.Find("Holder/Board/Left")->GetComponent<FieldProbe>()->_target.Get(),
              scene.Find("Holder/Board/Left/Button"));

    // The scene's own references reach into the placed copies by their new names.
    auto* user = scene.Find("User")->GetComponent<FieldProbe>();
    EXPECT_EQ(user->_target.Get(), scene.Find("Screens/Button"));
    ASSERT_EQ(user->_points.size(), 2u);
    // This path runs through a scene parent, the placed Board and the Left placed within it, so
    // names from both the scene and the templates must join into one path.
    EXPECT_EQ(user->_points[0].Get(), scene.Find("Holder/Board/Left/Button"));
    EXPECT_EQ(user->_points[1].Get(), other);

    // A template that places templates can be spawned too.
    SceneObject& spawned = engine.Instantiate(engine.Scenes().GetTemplate("Board"), {0, 0, 4}, Identity());
    // The path is looked up from the spawned root, not from the scene, so it finds this copy and
    // not the Board under Holder.
    EXPECT_EQ(spawned.GetComponent<FieldProbe>()->_target.Get(), &spawned.Transform().Find("Right/Button")->Object());
}

TEST(SceneLoader, BadPlacementsFailWithOneLineNamingTheFileAndObject)
{
    const std::string templates = HOCKEY_TEST_DATA "/assets/templates/";
    struct Case {
        // Only the array of objects; the loop below wraps it into a whole document.
        const char* objects;
        std::string message;
    };
    // An error inside a template is wrapped in the place that asked for it: the scene's file and
    // object come first, then the template's name, then the template's own message with its file.
    // Nested objects are named by their path, as in UI/S. Beside "template" an entry may override
    // values such as tag or position, but "components" is refused like any unknown key. A template
    // that places itself is reported, where following it would never end.
    const Case cases[] = {
        {R"([{ "name": "S", "template": "Nope" }])",
         "Inline.json: object 'S': template 'Nope': " + templates + "Nope.json: cannot open the file"},
        {R"([{ "name": "S", "template": "Panel", "components": [] }])",
         "Inline.json: object 'S': unknown key 'components' beside \"template\""},
        {R"([{ "name": "UI", "children": [ { "name": "S", "template": "Panel", "colour": 1 } ] }])",
         "Inline.json: object 'UI/S': unknown key 'colour' beside \"template\""},
        {R"([{ "name": "S", "template": 3 }])",
         "Inline.json: object 'S': 'template': expected a template name, got number 3"},
        {R"([{ "name": "S", "template": "Panel", "active": "yes" }])",
         "Inline.json: object 'S': 'active': expected true or false, got string \"yes\""},
        {R"([{ "name": "S", "template": "Panel", "position": [1] }])", "Inline.json: object 'S': transform: "},
        {R"([{ "name": "S", "template": "../Panel" }])", "Inline.json: object 'S': template '../Panel': bad template"},
        {R"([{ "name": "S", "template": "Loop" }])",
         "Inline.json: object 'S': template 'Loop': " + templates +
             "Loop.json: object 'Loop/Again': template 'Loop' places itself"},
        {R"([{ "name": "S", "template": "BadInside" }])",
         "Inline.json: object 'S': template 'BadInside': " + templates +
             "BadInside.json: object 'BadInside', component 'FieldProbe', field '_forse': unknown field"},
        {R"([{ "name": "S", "template": "Panel" },
             { "name": "T", "components": [ { "type": "FieldProbe", "_target": "S/Nope" } ] }])",
         "Inline.json: object 'T', component 'FieldProbe', field '_target': no object 'S/Nope' in this file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.objects);
        // A new engine and scene for each case, so none sees the objects of the one before.
        Engine engine(TestAssets());
        Scene scene(engine, "Inline", -1);
        try {
            // The joined string is a temporary that lives until the call returns, so the pointer
            // into it stays good while the text is parsed.
            BuildInline(engine, scene, (std::string(R"({ "objects": )") + c.objects + "}").c_str());
            ADD_FAILURE() << "loaded";
        } catch (const LoadError& e) {
            const std::string what = e.what();
            EXPECT_EQ(what.substr(0, c.message.size()), c.message) << what;
            // Nested messages must still join into a single line.
            EXPECT_EQ(what.find('\n'), std::string::npos);
        }
    }
}

} // namespace
