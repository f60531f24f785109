#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include "path/PathScene.h"
#include "path/TangentialWaypath.h"

using namespace platform;
using Quill::Path::TangentialWaypath;
using Quill::Path::Waypoint;

namespace {

constexpr double kPi = 3.14159265358979323846;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "y " << actual.y << " z " << actual.z;
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "x " << actual.x << " y " << actual.y;
}

class TangentialPath : public ::testing::Test {
protected:
    TangentialWaypath& Make(const std::vector<Vector3>& points, nlohmann::json settings = nlohmann::json::object())
    {
        const std::string name = "Path" + std::to_string(count_++);
        SceneObject* root = PathScene::Build(engine, {PathScene::TangentialPath(name, points, settings)})[0];
        return *root->GetComponent<TangentialWaypath>();
    }

    // What every built path keeps: one length per piece, the total as their
    // sum in order, and no piece too short to have a direction.
    static void ExpectWellFormed(const TangentialWaypath& path)
    {
        const auto& points = path.WayPoints();
        const auto& lengths = path.WayDistances();
        ASSERT_EQ(lengths.size() + 1, points.size());
        float sum = 0.0f;
        for (std::size_t i = 0; i < lengths.size(); ++i) {
            sum += lengths[i];
            EXPECT_FALSE(Approximately(points[i], points[i + 1])) << "way points " << i << " and " << i + 1;
            EXPECT_FLOAT_EQ(lengths[i], glm::length(points[i + 1] - points[i])) << "piece " << i;
        }
        EXPECT_EQ(path.TotalDistance(), sum);
        EXPECT_TRUE(path.Initialized());
    }

    Engine engine;
    int count_ = 0;
};

TEST_F(TangentialPath, TwoMarkersMakeOneStraightPiece)
{
    TangentialWaypath& path = Make({{1, 0, 2}, {1, 0, 7}});
    ExpectWellFormed(path);
    EXPECT_EQ(path.WayPoints(), (std::vector<Vector3>{{1, 0, 2}, {1, 0, 7}}));
    EXPECT_EQ(path.TotalDistance(), 5.0f);
    ExpectNear(path.GetPosition(2.5f), {1, 0, 4.5f});
    ExpectNear(path.GetDirection(2.5f), {0, 0, 1});
}

// A right angle with legs of 10: the default corner radius 2 fits, the arc is
// 2 * pi * 90 / 180 long and is cut into ceil(3.14 / 0.25) = 13 pieces. Turning
// left mirrors every point.
TEST_F(TangentialPath, RightAngleGetsAnArcOfRadiusTwoInThirteenPieces)
{
    for (const float side : {1.0f, -1.0f}) {
        SCOPED_TRACE(side > 0 ? "right turn" : "left turn");
        TangentialWaypath& path = Make({{0, 0, 0}, {0, 0, 10}, {side * 10, 0, 10}});
        ExpectWellFormed(path);
        const auto& w = path.WayPoints();
        ASSERT_EQ(w.size(), 16u);
        ExpectNear(w[0], {0, 0, 0});
        // The arc around (2, 0, 8) from its start 2 before the corner, at
        // 0, 90/13, ..., 12 * 90/13 degrees.
        for (int j = 0; j < 13; ++j) {
            SCOPED_TRACE(j);
            const double angle = 90.0 * j / 13 * kPi / 180.0;
            ExpectNear(w[1 + j], {side * float(2 - 2 * std::cos(angle)), 0, float(8 + 2 * std::sin(angle))});
        }
        // The arc's end, 2 along the second leg, then the last marker.
        ExpectNear(w[14], {side * 2, 0, 10});
        ExpectNear(w[15], {side * 10, 0, 10});
        const double chords = 13 * 2 * 2 * std::sin(90.0 / 13 / 2 * kPi / 180.0);
        EXPECT_NEAR(path.TotalDistance(), 8 + chords + 8, 1e-4);

        ExpectNear(path.GetDirection(4), {0, 0, 1});
        ExpectNear(path.GetPosition(path.TotalDistance() - 1), {side * 9, 0, 10}, 1e-4f);
        ExpectNear(path.GetDirection(path.TotalDistance() - 1), {side, 0, 0});
    }
}

// The corner's tangent length 2 * tan(45) = 2 is longer than the second leg:
// it is cut to 1 and the arc shrinks to radius 1, ending on the last marker.
TEST_F(TangentialPath, TightCornerCutsTheTangentToTheShorterLeg)
{
    TangentialWaypath& path = Make({{0, 0, 0}, {0, 0, 10}, {1, 0, 10}});
    ExpectWellFormed(path);
    const auto& w = path.WayPoints();
    // Start, 7 arc points (ceil(pi/2 / 0.25)), the end that is also the last marker.
    ASSERT_EQ(w.size(), 9u);
    ExpectNear(w[1], {0, 0, 9});
    for (std::size_t i = 1; i < 8; ++i)
        EXPECT_NEAR(glm::length(w[i] - Vector3(1, 0, 9)), 1.0f, 1e-5f) << i;
    ExpectNear(w[8], {1, 0, 10});

    // Short first leg: the arc starts on the first marker, which is kept once.
    TangentialWaypath& early = Make({{0, 0, 0}, {0, 0, 1}, {10, 0, 1}});
    ExpectWellFormed(early);
    ASSERT_EQ(early.WayPoints().size(), 9u);
    ExpectNear(early.WayPoints()[0], {0, 0, 0});
    for (std::size_t i = 0; i < 7; ++i)
        EXPECT_NEAR(glm::length(early.WayPoints()[i] - Vector3(1, 0, 0)), 1.0f, 1e-5f) << i;
    ExpectNear(early.WayPoints()[7], {1, 0, 1});
    ExpectNear(early.WayPoints()[8], {10, 0, 1});
}

// Legs 4, 3, 4 with two right turns: the first arc takes 2 of the middle leg,
// so the second may take only the remaining 1 and starts where the first ended.
TEST_F(TangentialPath, SecondOfTwoTightCornersStartsWhereTheFirstEnded)
{
    TangentialWaypath& path = Make({{0, 0, 0}, {0, 0, 4}, {3, 0, 4}, {3, 0, 0}});
    ExpectWellFormed(path);
    const auto& w = path.WayPoints();
    ASSERT_EQ(w.size(), 23u);
    for (std::size_t i = 1; i <= 14; ++i)
        EXPECT_NEAR(glm::length(w[i] - Vector3(2, 0, 2)), 2.0f, 1e-5f) << i;
    ExpectNear(w[14], {2, 0, 4});
    for (std::size_t i = 14; i <= 21; ++i)
        EXPECT_NEAR(glm::length(w[i] - Vector3(2, 0, 3)), 1.0f, 1e-5f) << i;
    ExpectNear(w[21], {3, 0, 3});
    ExpectNear(w[22], {3, 0, 0});
}

TEST_F(TangentialPath, CollinearMarkersStayAsWayPointsWithoutAnArc)
{
    TangentialWaypath& path = Make({{0, 0, 0}, {0, 0, 3}, {0, 0, 7}});
    ExpectWellFormed(path);
    EXPECT_EQ(path.WayPoints(), (std::vector<Vector3>{{0, 0, 0}, {0, 0, 3}, {0, 0, 7}}));
    EXPECT_EQ(path.WayDistances(), (std::vector<float>{3, 4}));
}

TEST_F(TangentialPath, NonPositivePieceLengthLeavesCornersWithoutArcPoints)
{
    for (const float length : {0.0f, -1.0f}) {
        SCOPED_TRACE(length);
        TangentialWaypath& path = Make({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}}, {{"_steeringSectorsMaxLenght", length}});
        ExpectWellFormed(path);
        EXPECT_EQ(path.WayPoints(), (std::vector<Vector3>{{0, 0, 0}, {2, 0, 10}, {10, 0, 10}}));
    }
}

TEST_F(TangentialPath, SteeringSettingsComeFromTheScene)
{
    // Radius 1 and pieces of at most 0.5: ceil((pi/2) / 0.5) = 4 arc points.
    TangentialWaypath& path =
        Make({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}}, {{"_steeringRadius", 1}, {"_steeringSectorsMaxLenght", 0.5}});
    ExpectWellFormed(path);
    ASSERT_EQ(path.WayPoints().size(), 7u);
    ExpectNear(path.WayPoints()[1], {0, 0, 9});
    ExpectNear(path.WayPoints()[5], {1, 0, 10});
}

TEST_F(TangentialPath, LookupsAtTheEndsBeyondThemAndOffTheNumbers)
{
    TangentialWaypath& path = Make({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}});
    const float total = path.TotalDistance();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float distance;
        Vector3 position;
        Vector3 direction;
    };
    const Case cases[] = {
        {0, {0, 0, 0}, {0, 0, 1}},
        {total, {10, 0, 10}, {1, 0, 0}},            // the end: last point, last piece's direction
        {total + 5, {10, 0, 10}, {1, 0, 0}},        // no extrapolation past it
        {-2, {0, 0, -2}, {0, 0, 1}},                // before the start: back along the first piece
        {nan, {0, 0, 0}, {0, 0, 1}},                // the walk runs off: the fallback answer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        Vector3 forward;
        ExpectNear(path.GetPosition(c.distance, forward), c.position);
        ExpectNear(forward, c.direction);
        ExpectNear(path.GetPosition(c.distance), c.position);
        ExpectNear(path.GetDirection(c.distance), c.direction);
    }
}

TEST_F(TangentialPath, InverseForwardReversesEveryDirectionAndNoPosition)
{
    const std::vector<Vector3> markers{{0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {10, 0, 0}};
    TangentialWaypath& ahead = Make(markers);
    TangentialWaypath& back = Make(markers, {{"_inverseForward", true}});
    EXPECT_FALSE(ahead.ReverseGear());
    EXPECT_TRUE(back.ReverseGear());
    ASSERT_EQ(back.TotalDistance(), ahead.TotalDistance());
    const float total = ahead.TotalDistance();
    for (const float d : {-1.0f, 0.0f, 5.0f, 9.0f, 10.5f, 12.0f, total - 0.01f, total, total + 1.0f,
                          std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(d);
        Vector3 forwardAhead;
        Vector3 forwardBack;
        const Vector3 positionAhead = ahead.GetPosition(d, forwardAhead);
        const Vector3 positionBack = back.GetPosition(d, forwardBack);
        EXPECT_EQ(positionBack, positionAhead);
        ExpectNear(forwardBack, -forwardAhead);
        EXPECT_NEAR(glm::length(forwardBack), 1.0f, 1e-5f);
    }
}

TEST_F(TangentialPath, MarkersAreGatheredInHierarchyOrderFromActiveObjects)
{
    nlohmann::json root = {
        {"name", "Loop"},
        {"components", {{{"type", "TangentialWaypath"}}, {{"type", "Waypoint"}}}},
        {"children",
         {PathScene::Marker("A", {0, 0, 2}),
          {{"name", "Group"}, {"position", {0, 0, 2}}, {"children", {PathScene::Marker("B", {0, 0, 3})}}},
          {{"name", "Off"}, {"active", false}, {"position", {0, 0, 7}}, {"components", {{{"type", "Waypoint"}}}}},
          PathScene::Marker("C", {0, 0, 9})}}};
    SceneObject* loop = PathScene::Build(engine, {root})[0];
    auto& path = *loop->GetComponent<TangentialWaypath>();
    EXPECT_EQ(path.WayPoints(), (std::vector<Vector3>{{0, 0, 0}, {0, 0, 2}, {0, 0, 5}, {0, 0, 9}}));
}

TEST_F(TangentialPath, KeepsTheMarkersOfTheLastBuild)
{
    TangentialWaypath& path = Make({{0, 0, 0}, {0, 0, 4}});
    Transform* end = path.Transform().Child(1);
    end->SetPosition({0, 0, 6});
    ExpectNear(path.GetPosition(100), {0, 0, 4});
    path.Initialize();
    ExpectNear(path.GetPosition(100), {0, 0, 6});
    EXPECT_EQ(path.TotalDistance(), 6.0f);
}

TEST_F(TangentialPath, WithoutAPieceEveryLookupGivesTheFallback)
{
    // No marker, one marker, two on the same spot: no piece to stand on.
    const std::vector<std::vector<Vector3>> layouts{{}, {{1, 2, 3}}, {{1, 2, 3}, {1, 2, 3}}};
    for (const auto& markers : layouts) {
        SCOPED_TRACE(markers.size());
        for (const bool inverse : {false, true}) {
            TangentialWaypath& path = Make(markers, {{"_inverseForward", inverse}});
            EXPECT_EQ(path.TotalDistance(), 0.0f);
            EXPECT_LE(path.WayPoints().size(), 1u);
            for (const float d : {-1.0f, 0.0f, 1.0f}) {
                EXPECT_EQ(path.GetPosition(d), Vector3(0));
                EXPECT_EQ(path.GetDirection(d), Vector3(0, 0, inverse ? -1 : 1));
            }
        }
    }
}

TEST_F(TangentialPath, DrawingShowsThePolylineInTheGizmoColour)
{
    // Not yet brought to life, as in the editor: drawing builds it first.
    SceneObject* root = PathScene::Build(
        engine, {PathScene::TangentialPath("Drawn", {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}}, {{"_gizmosColor", {0, 1, 0}}})},
        false)[0];
    auto& path = *root->GetComponent<TangentialWaypath>();
    EXPECT_FALSE(path.Initialized());
    const Quill::Path::Gizmos gizmos = path.DrawGizmos();
    EXPECT_TRUE(path.Initialized());
    EXPECT_EQ(gizmos.color, Color(0, 1, 0, 1));
    ASSERT_EQ(gizmos.lines.size(), path.WayPoints().size() - 1);
    for (std::size_t i = 0; i < gizmos.lines.size(); ++i) {
        EXPECT_EQ(gizmos.lines[i].from, path.WayPoints()[i]);
        EXPECT_EQ(gizmos.lines[i].to, path.WayPoints()[i + 1]);
    }
    EXPECT_TRUE(gizmos.spheres.empty());

    // The default colour is opaque red; each marker shows a sphere of 0.2.
    EXPECT_EQ(Make({{0, 0, 0}, {0, 0, 1}}).DrawGizmos().color, Color(1, 0, 0, 1));
    const Quill::Path::Gizmos marker = root->Transform().Child(1)->Object().GetComponent<Waypoint>()->DrawGizmos();
    ASSERT_EQ(marker.spheres.size(), 1u);
    EXPECT_EQ(marker.spheres[0].center, Vector3(0, 0, 10));
    EXPECT_EQ(marker.spheres[0].radius, 0.2f);
}

} // namespace
