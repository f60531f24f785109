#include <gtest/gtest.h>

#include "path/PathScene.h"
#include "path/RadialWaypath.h"

using namespace platform;
using Quill::Path::RadialWaypath;

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class RadialPath : public ::testing::Test {
protected:
    // A goal's arc: centred at (1, 0, 2) and turned to face +x, so its left
    // is +z and its right -z.
    RadialWaypath& Make(nlohmann::json settings, bool live = true)
    {
        settings["type"] = "RadialWaypath";
        nlohmann::json object = {{"name", "Gates"},
                                 {"position", {1, 0, 2}},
                                 {"rotation", {0, 90, 0}},
                                 {"components", nlohmann::json::array({settings})}};
        return *PathScene::Build(engine, {object}, live)[0]->GetComponent<RadialWaypath>();
    }
    Engine engine;
};

TEST_F(RadialPath, LengthIsTheArcLengthFixedAtCreation)
{
    EXPECT_FLOAT_EQ(Make({{"_radius", 2}, {"_angle", 180}}).TotalDistance(), 6.2831855f);
    EXPECT_FLOAT_EQ(Make({{"_radius", 3}, {"_angle", 60}}).TotalDistance(), 3.1415927f);
    // Defaults: radius 1, half a circle.
    EXPECT_FLOAT_EQ(Make(nlohmann::json::object()).TotalDistance(), 3.1415927f);
}

// With an angle of 180 the arc runs from the goal's left through its forward
// to its right and back over twice its length.
TEST_F(RadialPath, DirectionPingPongsAcrossTheArc)
{
    RadialWaypath& path = Make({{"_radius", 2}, {"_angle", 180}});
    const float t = path.TotalDistance();
    const Vector3 left{0, 0, 1};
    const Vector3 forward{1, 0, 0};
    const Vector3 right{0, 0, -1};
    struct Case {
        float distance;
        Vector3 direction;
    };
    const Case cases[] = {
        {0, left}, {t / 2, forward}, {t, right}, {1.5f * t, forward}, {2 * t, left},
        {-t / 2, forward},  // before the start the cycle runs on backward
        {t / 4, glm::normalize(left + forward)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        ExpectNear(path.GetPosition(c.distance), Vector3(1, 0, 2) + c.direction * 2.0f);
        ExpectNear(path.GetDirection(c.distance), c.direction);
        ExpectNear(path.GetDirection(c.distance + 1e-3f * t), c.direction, 1e-2f);  // computed afresh
    }
}

TEST_F(RadialPath, NarrowArcSpansHalfItsAngleEachSide)
{
    RadialWaypath& path = Make({{"_radius", 1}, {"_angle", 90}});
    const Vector3 center{1, 0, 2};
    ExpectNear(path.GetPosition(0) - center, glm::normalize(Vector3(1, 0, 1)));
    ExpectNear(path.GetPosition(path.TotalDistance()) - center, glm::normalize(Vector3(1, 0, -1)));
}

TEST_F(RadialPath, TheArcGoesWhereTheGoalGoes)
{
    RadialWaypath& path = Make({{"_radius", 2}, {"_angle", 180}});
    const float t = path.TotalDistance();
    path.Transform().SetPosition({5, 1, 5});
    path.Transform().SetRotation(Euler(0, 180, 0));  // now facing -z
    ExpectNear(path.GetPosition(t / 2), {5, 1, 3});
    ExpectNear(path.GetPosition(0), {7, 1, 5});  // its left is now +x
}

TEST_F(RadialPath, DirectionAtTheLastPositionsDistanceComesFromTheCache)
{
    RadialWaypath& path = Make({{"_radius", 2}, {"_angle", 180}});
    const float t = path.TotalDistance();
    // Nothing asked yet: the cache holds distance 0 and no direction.
    EXPECT_EQ(path.GetDirection(0), Vector3(0));

    path.GetPosition(t / 2);
    path.Transform().SetRotation(Euler(0, 0, 0));  // turned to face +z
    ExpectNear(path.GetDirection(t / 2), {1, 0, 0});  // as computed before the turn
    ExpectNear(path.GetDirection(t / 2 + 1e-6f * t), {0, 0, 1}, 1e-4f);
    // A direction computed afresh does not touch the cache.
    ExpectNear(path.GetDirection(t / 2), {1, 0, 0});
}

TEST_F(RadialPath, DrawingShowsTwentyChordsSpokesAndEnds)
{
    RadialWaypath& path = Make({{"_radius", 2}, {"_angle", 180}, {"_gizmosColor", {0, 0, 1, 0.5}}}, false);
    const Quill::Path::Gizmos gizmos = path.DrawGizmos();
    EXPECT_EQ(gizmos.color, Color(0, 0, 1, 0.5f));
    const Vector3 center{1, 0, 2};
    const Vector3 leftEnd = center + Vector3(0, 0, 2);
    const Vector3 rightEnd = center + Vector3(0, 0, -2);

    int chords = 0;
    std::vector<Vector3> spokeEnds;
    for (const auto& line : gizmos.lines) {
        if (line.from == center) {
            spokeEnds.push_back(line.to);
            continue;
        }
        ++chords;
        EXPECT_NEAR(glm::length(line.from - center), 2.0f, 1e-5f);
        EXPECT_NEAR(glm::length(line.to - center), 2.0f, 1e-5f);
        EXPECT_NEAR(glm::length(line.to - line.from), 2 * 2 * std::sin(glm::radians(180.0f / 20 / 2)), 1e-4f);
    }
    EXPECT_EQ(chords, 20);
    ASSERT_EQ(spokeEnds.size(), 2u);
    ExpectNear(spokeEnds[0], leftEnd);
    ExpectNear(spokeEnds[1], rightEnd);
    ASSERT_EQ(gizmos.spheres.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        ExpectNear(gizmos.spheres[i].center, spokeEnds[i]);
        EXPECT_EQ(gizmos.spheres[i].radius, 0.1f);
    }
}

} // namespace
