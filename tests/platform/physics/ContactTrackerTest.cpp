#include <gtest/gtest.h>

#include <string>
#include <vector>
#include "platform/physics/ContactTracker.h"

using namespace platform;
using Touch = ContactTracker::Touch;

namespace {

// Stand-ins for colliders: the tracker keeps their addresses and never looks inside.
class ContactTracking : public ::testing::Test {
protected:
    // The serial doubles as an index into the ten tokens, so it must lie between 0 and 9. The
    // pointer must not be dereferenced, since no collider lives there.
    Collider* C(int serial) { return reinterpret_cast<Collider*>(&tokens_[serial]); }

    // A negative distance means overlap. The serials may come in either order, which lets tests
    // hand in a pair from both sides.
    Touch Point(int serialA, int serialB, float distance, bool trigger = false)
    {
        Touch t;
        t.a = C(serialA);
        t.b = C(serialB);
        t.serialA = static_cast<std::uint64_t>(serialA);
        t.serialB = static_cast<std::uint64_t>(serialB);
        t.trigger = trigger;
        t.distance = distance;
        return t;
    }

    // One step with these points; its reports as "kind:low-high".
    std::vector<std::string> Step(const std::vector<Touch>& points)
    {
        for (const Touch& t : points)
            tracker.Add(t);
        // Finish has to follow the last point: it compares this step's pairs with those held
        // before and fills the three lists read below.
        tracker.Finish();
        std::vector<std::string> out;
        const auto list = [&](const char* kind, const std::vector<Touch>& reports) {
            for (const Touch& r : reports)
                out.push_back(std::string(kind) + ":" + Name(r.a) + "-" + Name(r.b));
        };
        list("enter", tracker.Entries());
        list("stay", tracker.Stays());
        list("hit", tracker.Collisions());
        return out;
    }

    std::string Name(const Collider* c) const
    {
        // Undoes C: the distance from the start of the array is the serial.
        return std::to_string(reinterpret_cast<const int*>(c) - tokens_);
    }

    ContactTracker tracker;

private:
    int tokens_[10] = {};
};

using Reports = std::vector<std::string>;

TEST_F(ContactTracking, TriggerPairEntersOnceThenStaysUntilItSeparates)
{
    EXPECT_EQ(Step({Point(1, 2, -0.1f, true)}), Reports{"enter:1-2"});
    EXPECT_EQ(Step({Point(2, 1, -0.1f, true)}), Reports{"stay:1-2"});
    // A point just outside keeps a pair that is already in touch.
    EXPECT_EQ(Step({Point(1, 2, 0.01f, true)}), Reports{"stay:1-2"});
    // With no point at all the pair is dropped, so the overlap that follows is a new entry and not
    // a stay.
    EXPECT_EQ(Step({}), Reports{});
    EXPECT_EQ(tracker.PairsInTouch(), 0u);
    EXPECT_EQ(Step({Point(1, 2, -0.1f, true)}), Reports{"enter:1-2"});
}

TEST_F(ContactTracking, SolidPairReportsOnlyWhenItStartsTouching)
{
    // Near but neither overlapping nor pushed apart: not yet in touch.
    EXPECT_EQ(Step({Point(3, 4, 0.02f)}), Reports{});
    EXPECT_EQ(tracker.PairsInTouch(), 0u);
    // Pushed apart by the solver just before the overlap counts as touching.
    Touch bounce = Point(3, 4, 0.02f);
    bounce.impulse = 0.5f;
    EXPECT_EQ(Step({bounce}), Reports{"hit:3-4"});
    EXPECT_EQ(Step({Point(3, 4, -0.01f)}), Reports{});
    EXPECT_EQ(Step({Point(3, 4, 0.03f)}), Reports{});
    EXPECT_EQ(Step({}), Reports{});
    EXPECT_EQ(Step({Point(4, 3, -0.01f)}), Reports{"hit:3-4"});
}

TEST_F(ContactTracking, OneReportPerPairAtItsDeepestPointSeenFromTheLowerSerial)
{
    Touch shallow = Point(6, 5, -0.01f);
    shallow.point = {1, 0, 0};
    Touch deep = Point(6, 5, -0.05f);
    deep.point = {2, 0, 0};
    deep.normal = {0, 0, 1};               // toward 6
    deep.relativeVelocity = {3, 0, 0};     // 6's minus 5's
    deep.epochA = 7;
    deep.epochB = 8;
    Touch outside = Point(5, 6, 0.04f);
    // The deepest point, at -0.05, is neither first nor nearest to the others' order, so it has to
    // win by its distance.
    EXPECT_EQ(Step({shallow, outside, deep}), Reports{"hit:5-6"});
    const Touch& r = tracker.Collisions().at(0);
    EXPECT_EQ(r.point, Vector3(2, 0, 0));
    // The point was given as seen from 6, but the report is seen from 5. Swapping the sides
    // reverses the normal and the relative velocity and exchanges the epochs, while the point
    // stays as it is.
    EXPECT_EQ(r.normal, Vector3(0, 0, -1));
    EXPECT_EQ(r.relativeVelocity, Vector3(-3, 0, 0));
    EXPECT_EQ(r.epochA, 8u);
    EXPECT_EQ(r.epochB, 7u);
}

TEST_F(ContactTracking, ReportsComeSortedBySerialsWhateverOrderThePointsCameIn)
{
    // Puts 7-9 and 2-5 in touch beforehand, so that the next step yields stays as well as an entry
    // and hits.
    Step({Point(7, 9, -0.1f, true), Point(2, 5, -0.1f, true)});
    // Within a kind the lower serial decides and then the higher one, so 1-4 precedes 1-8 although
    // it was added later.
    EXPECT_EQ(Step({Point(9, 7, -0.1f, true), Point(1, 8, -0.1f), Point(5, 2, -0.1f, true), Point(3, 1, -0.1f, true),
                    Point(1, 4, -0.1f)}),
              (Reports{"enter:1-3", "stay:2-5", "stay:7-9", "hit:1-4", "hit:1-8"}));
}

TEST_F(ContactTracking, ForgottenColliderStartsAfreshAndTakesNoOtherPairAlong)
{
    Step({Point(1, 2, -0.1f), Point(2, 3, -0.1f, true), Point(1, 3, -0.1f, true)});
    tracker.Forget(1);
    // Of the three pairs, 1-2 and 1-3 involve the forgotten collider; 2-3 remains and goes on as a
    // stay below.
    EXPECT_EQ(tracker.PairsInTouch(), 1u);
    EXPECT_EQ(Step({Point(1, 2, -0.1f), Point(2, 3, -0.1f, true), Point(1, 3, -0.1f, true)}),
              (Reports{"enter:1-3", "stay:2-3", "hit:1-2"}));
}

} // namespace
