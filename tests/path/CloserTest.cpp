#include <gtest/gtest.h>

#include <stdexcept>
#include "path/Closer.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"

using namespace platform;

namespace {

class Skater : public Component {};
class Captain : public Component {};

TEST(Closer, NearestPointKeepsTheFirstOfEquallyNearOnes)
{
    // id is the index expected in points, so the expected point is read from the same list.
    struct Case {
        std::vector<Vector3> points;
        Vector3 from;
        int id;
    };
    const Case cases[] = {
        {{{5, 0, 0}, {1, 0, 0}, {3, 0, 0}}, {0, 0, 0}, 1},
        {{{0, 0, 2}, {2, 0, 0}, {0, 0, -2}}, {0, 0, 0}, 0},   // a three-way tie: the first
        {{{9, 0, 0}, {0, 0, 3}, {3, 0, 0}}, {0, 0, 0}, 1},    // an equal one later does not replace it
        {{{1, 1, 1}}, {-7, 3, 2}, 0},
        {{{0, 4, 0}, {0, 0, 3.9f}}, {0, 0, 0}, 1},            // distance in all three axes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Not a valid index, so a call that leaves id alone fails the check below.
        int id = -1;
        EXPECT_EQ(Closer::GetClosest(c.points, c.from, id), c.points[c.id]);
        EXPECT_EQ(id, c.id);
        EXPECT_EQ(Closer::GetClosest(c.points, c.from), c.points[c.id]);
    }
}

TEST(Closer, NoPointsToChooseFromIsAnError)
{
    int id = 0;
    EXPECT_THROW(Closer::GetClosest(std::vector<Vector3>{}, Vector3(0), id), std::invalid_argument);
}

class CloserComponents : public ::testing::Test {
protected:
    Skater& Place(const char* name, const Vector3& at, bool captain)
    {
        SceneObject& o = engine.ActiveScene().CreateObject(name);
        o.Transform().SetPosition(at);
        Skater& skater = o.AddComponent<Skater>();
        if (captain)
            o.AddComponent<Captain>();
        engine.ActiveScene().Create(o);
        return skater;
    }
    Engine engine;
};

TEST_F(CloserComponents, AnswersTheComponentOnTheNearestObject)
{
    Skater& a = Place("A", {0, 0, 4}, false);
    Skater& b = Place("B", {4, 0, 0}, false);
    Skater& c = Place("C", {1, 0, 1}, false);
    // The squared distances are 16, 16 and 2, so the last in the list wins on distance and not on
    // its place.
    EXPECT_EQ(Closer::GetClosest<Skater>(std::vector<Skater*>{&a, &b, &c}, Vector3(0)), &c);
    // Equally near: the first in the list.
    EXPECT_EQ(Closer::GetClosest<Skater>(std::vector<Skater*>{&b, &a}, Vector3(0)), &b);
    EXPECT_EQ(Closer::GetClosest<Skater>(std::vector<Skater*>{&a, &b}, Vector3(0)), &a);
    EXPECT_EQ(Closer::GetClosest<Skater>(std::vector<Skater*>{}, Vector3(0)), nullptr);
}

TEST_F(CloserComponents, NearestObjectWithoutTheComponentAnswersNone)
{
    // From the origin Near is at 1 and Far at 5, so Near is chosen and it has no Captain. From x =
    // 6 Far is at 1 and Near at 5, so the answer is the Captain on Far's object.
    Skater& near = Place("Near", {1, 0, 0}, false);
    Skater& far = Place("Far", {5, 0, 0}, true);
    // The captain further away is not tried instead.
    EXPECT_EQ(Closer::GetClosest<Captain>(std::vector<Skater*>{&far, &near}, Vector3(0)), nullptr);
    EXPECT_EQ(Closer::GetClosest<Captain>(std::vector<Skater*>{&far, &near}, Vector3(6, 0, 0)),
              far.Object().GetComponent<Captain>());
}

} // namespace
