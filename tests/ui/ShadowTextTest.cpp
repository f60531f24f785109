#include <gtest/gtest.h>
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/services/Log.h"
#include "platform/ui/Text.h"
#include "ui/ShadowText.h"

using platform::Text;

namespace {

Text& Label(platform::SceneObject& object, const std::string& content)
{
    Text& label = object.AddComponent<Text>();
    label.SetContent(content);
    return label;
}

TEST(ShadowText, ShowsOneTextOnEveryStackedLabel)
{
    platform::Engine engine;
    platform::Scene& scene = engine.ActiveScene();
    platform::SceneObject& caption = scene.CreateObject("Caption");
    platform::SceneObject& shadow = scene.CreateObject("Shadow", &caption.Transform());
    platform::SceneObject& outline = scene.CreateObject("Outline", &shadow.Transform());
    platform::SceneObject& hidden = scene.CreateObject("Hidden", &caption.Transform());
    hidden.SetActive(false);
    // Children first on purpose: the object's own label still comes first.
    Text& shadowLabel = Label(shadow, "shadow");
    Text& outlineLabel = Label(outline, "outline");
    Text& hiddenLabel = Label(hidden, "hidden");
    Text& own = Label(caption, "LEVEL 1");
    ShadowText& text = caption.AddComponent<ShadowText>();
    scene.Create(caption);

    EXPECT_EQ(text.Text(), "LEVEL 1");
    text.SetText("LEVEL 2");
    for (const Text* label : {&own, &shadowLabel, &outlineLabel})
        EXPECT_EQ(label->Content(), "LEVEL 2");
    EXPECT_EQ(hiddenLabel.Content(), "hidden");

    // The labels are those active at the first use; reading asks the first one.
    hidden.SetActive(true);
    // Hidden is active by now, but the set of labels was settled at the first read, so its text
    // stays.
    text.SetText("LEVEL 3");
    EXPECT_EQ(hiddenLabel.Content(), "hidden");
    EXPECT_EQ(outlineLabel.Content(), "LEVEL 3");
    own.SetContent("changed");
    EXPECT_EQ(text.Text(), "changed");
}

TEST(ShadowText, WithoutALabelReadsEmptyAndSaysWhere)
{
    platform::Engine engine;
    platform::SceneObject& caption = engine.ActiveScene().CreateObject("Bare");
    ShadowText& text = caption.AddComponent<ShadowText>();
    engine.ActiveScene().Create(caption);
    // The write and the read after it both find no label, yet the log must hold one line, not two.
    text.SetText("ignored");
    EXPECT_EQ(text.Text(), "");
    EXPECT_EQ(engine.Log().Lines(),
              std::vector<std::string>{"ShadowText on 'Bare': no active Text label on the object or below it"});
}

} // namespace
