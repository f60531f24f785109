#include <gtest/gtest.h>

#include <string>
#include <nlohmann/json.hpp>
#include "game/KeySave.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneLoader.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/ClickTarget.h"
#include "platform/ui/Text.h"
#include "ui/SoundToggle.h"

namespace {

// The text starts as "?", so a check for a real caption passes only after a toggle has written it.
nlohmann::json Label(const std::string& name)
{
    return {{"name", name}, {"components", {{{"type", "RectTransform"}}, {{"type", "Text"}, {"_text", "?"}}}}};
}

// A menu with the switch as the scene files have it: a button bound to the
// toggle's handler, an "on" and an "off" picture and a label; a second
// toggle elsewhere with only a label.
class SoundToggleTest : public ::testing::Test {
protected:
    // Not done in the constructor, so that a test can put a choice into the store before the
    // toggles first read it.
    void Build()
    {
        // In these initializer lists, a list of pairs that each begin with a string becomes an
        // object and other lists become arrays. A single component therefore needs its extra pair
        // of braces to stay an array of one.
        const nlohmann::json doc = {
            {"objects",
             {{{"name", "Canvas"},
               {"components", {{{"type", "Canvas"}}}},
               {"children",
                {{{"name", "SoundButton"},
                  {"components",
                   {{{"type", "RectTransform"}, {"_sizeDelta", {120, 80}}},
                    {{"type", "Button"},
                     {"_onClick", {{{"object", "Canvas/SoundButton"}, {"component", "SoundToggle"}, {"method", "OnSound_BtnClick"}}}}},
                    {{"type", "SoundToggle"},
                     {"_onView", "Canvas/SoundButton/On"},
                     {"_offView", "Canvas/SoundButton/Off"},
                     {"_label", "Canvas/SoundButton/Label"},
                     {"_offText", "MUTED"}}}},
                  {"children", {Label("On"), Label("Off"), Label("Label")}}},
                 {{"name", "Other"},
                  {"active", false},
                  {"components", {{{"type", "RectTransform"}}, {{"type", "SoundToggle"}, {"_label", "Canvas/Other/Label"}}}},
                  {"children", {Label("Label")}}}}}}}}};
        for (platform::SceneObject* root : platform::SceneLoader(engine.Scenes()).BuildScene(engine.ActiveScene(), doc, "menu"))
            engine.ActiveScene().Create(*root);
        engine.Frame();
    }
    // Only for paths that Build has created, since the result is dereferenced directly.
    platform::SceneObject& Find(const std::string& path) { return *engine.ActiveScene().Find(path); }
    std::string Text(const std::string& path) { return Find(path).GetComponent<platform::Text>()->Content(); }
    void Tap()
    {
        std::string why;
        const auto centre = platform::ClickTarget(engine.ActiveScene(), "SoundButton", why);
        ASSERT_TRUE(centre) << why;
        // Press and release are queued together, so a single frame completes the click.
        engine.Input().Queue({platform::PointerEvent::Type::Down, *centre});
        engine.Input().Queue({platform::PointerEvent::Type::Up, *centre});
        engine.Frame();
    }

    platform::Engine engine;
};

TEST_F(SoundToggleTest, SoundIsOnUntilTheFirstChoiceWhichIsKeptUnderItsKey)
{
    // The literal pins the key: with another name, choices already saved would no longer be found.
    EXPECT_EQ(KeySave::sound, "sound");
    EXPECT_TRUE(SoundToggle::SoundOn());
    Build();
    EXPECT_FALSE(engine.Store().HasKey("sound"));  // showing it writes nothing
    EXPECT_TRUE(Find("Canvas/SoundButton/On").ActiveSelf());
    EXPECT_FALSE(Find("Canvas/SoundButton/Off").ActiveSelf());
    EXPECT_EQ(Text("Canvas/SoundButton/Label"), "SOUND ON");

    Tap();
    // The default of -1 is neither choice, so a missing key cannot pass for a stored one.
    EXPECT_EQ(engine.Store().GetInt("sound", -1), 0);
    EXPECT_FALSE(SoundToggle::SoundOn());
    EXPECT_FALSE(Find("Canvas/SoundButton/On").ActiveSelf());
    EXPECT_TRUE(Find("Canvas/SoundButton/Off").ActiveSelf());
    EXPECT_EQ(Text("Canvas/SoundButton/Label"), "MUTED");

    Tap();
    EXPECT_EQ(engine.Store().GetInt("sound", -1), 1);
    EXPECT_TRUE(SoundToggle::SoundOn());
    EXPECT_EQ(Text("Canvas/SoundButton/Label"), "SOUND ON");
}

TEST_F(SoundToggleTest, EveryToggleShowsTheStoredChoiceAndFollowsChanges)
{
    engine.Store().SetInt("sound", 0);
    Build();
    EXPECT_EQ(Text("Canvas/SoundButton/Label"), "MUTED");
    // Shown later, the other one catches up at once, then follows the button.
    Find("Canvas/Other").SetActive(true);
    // This toggle has no _offText and shows the default caption, while the first one shows its own
    // "MUTED" for the same stored 0.
    EXPECT_EQ(Text("Canvas/Other/Label"), "SOUND OFF");
    Tap();
    EXPECT_EQ(Text("Canvas/Other/Label"), "SOUND ON");
    // Counted while both toggles are active; hiding one must remove exactly its own subscription.
    const std::size_t listening = SoundToggle::OnSoundChange.Count();
    Find("Canvas/Other").SetActive(false);
    EXPECT_EQ(SoundToggle::OnSoundChange.Count(), listening - 1);
}

TEST_F(SoundToggleTest, OnlyAStoredZeroMeansOff)
{
    // The values 2 and -1 tell "not zero" apart from "equal to one": a comparison with 1 would
    // fail on both.
    const struct {
        int stored;
        bool on;
    } cases[] = {{0, false}, {1, true}, {2, true}, {-1, true}};
    for (const auto& c : cases) {
        engine.Store().SetInt("sound", c.stored);
        EXPECT_EQ(SoundToggle::SoundOn(), c.on) << c.stored;
    }
}

} // namespace
