#include <gtest/gtest.h>
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/services/Log.h"
#include "platform/ui/Image.h"
#include "ui/PointProgressBar.h"

using platform::Color;

namespace {

const Color kUnused{0.5f, 0.5f, 0.5f, 1.0f};
const Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
const Color kOrange{1.0f, 0.5f, 0.0f, 1.0f};

// A bar of four slots, each with a hidden grey mark.
class PointProgressBarTest : public ::testing::Test {
protected:
    PointProgressBarTest()
    {
        platform::Scene& scene = engine.ActiveScene();
        platform::SceneObject& root = scene.CreateObject("UserPoints");
        for (int i = 0; i < 4; ++i) {
            platform::SceneObject& slot = scene.CreateObject("Slot" + std::to_string(i), &root.Transform());
            platform::SceneObject& mark = scene.CreateObject("Mark", &slot.Transform());
            // A second child is decoration, never the mark.
            scene.CreateObject("Frame", &slot.Transform()).AddComponent<platform::Image>();
            mark.AddComponent<platform::Image>().SetColor(kUnused);
            mark.SetActive(false);
            marks.push_back(&mark);
        }
        // The slots and marks are complete before the bar is added and the root is created, so the
        // component never meets a half-built hierarchy.
        bar = &root.AddComponent<PointProgressBar>();
        scene.Create(root);
    }
    std::string Shown()
    {
        std::string shown;
        for (const platform::SceneObject* mark : marks) {
            const Color c = mark->GetComponent<platform::Image>()->Color();
            // An inactive mark gives a dot whatever its colour. A mark switched on but left grey
            // gives a question mark, so it cannot pass for a goal or a miss.
            shown += !mark->ActiveSelf() ? '.' : c == kGreen ? 'G' : c == kOrange ? 'O' : '?';
        }
        return shown;
    }

    platform::Engine engine;
    std::vector<platform::SceneObject*> marks;
    PointProgressBar* bar = nullptr;
};

TEST_F(PointProgressBarTest, MarksGoalsGreenAndMissesOrangeSlotBySlot)
{
    // Points count from 1, so point 1 is Slot0.
    bar->SetPoint(1, true);
    bar->SetPoint(2, false);
    EXPECT_EQ(Shown(), "GO..");
    bar->SetPoint(3, true);
    bar->SetPoint(4, false);
    EXPECT_EQ(Shown(), "GOGO");
    // A slot marked again takes the new colour.
    bar->SetPoint(2, true);
    EXPECT_EQ(Shown(), "GGGO");
}

TEST_F(PointProgressBarTest, PointsOutsideTheSlotsMarkNothing)
{
    // The values lie just below the first slot, just past the fourth, and far beyond it.
    for (int point : {0, -1, 5, 40})
        bar->SetPoint(point, true);
    EXPECT_EQ(Shown(), "....");
    EXPECT_TRUE(engine.Log().Lines().empty());
}

} // namespace
