/*
 * Fixes the conventions of the vector and rotation helpers: x is right, y is up, z is forward,
 * angles are in degrees, and a positive turn about y carries forward toward right. Rotations are
 * judged by what they do to known vectors, not by their components. The remaining checks settle
 * how tiny and zero vectors are treated.
 */
#include <gtest/gtest.h>

#include "support/Expect.h"

#include "platform/core/Math.h"

using namespace platform;

namespace {

TEST(Handedness, RotationsTurnForwardTowardRight)
{
    struct Case {
        const char* what;
        Quaternion rotation;
        Vector3 input;
        Vector3 expected;
    };
    const Case cases[] = {
        {"look along +x", LookRotation({1, 0, 0}), {0, 0, 1}, {1, 0, 0}},
        {"look along -z", LookRotation({0, 0, -1}), {0, 0, 1}, {0, 0, -1}},
        {"look along +x keeps up", LookRotation({1, 0, 0}), {0, 1, 0}, {0, 1, 0}},
        {"+90 about y", Euler(0, 90, 0), {0, 0, 1}, {1, 0, 0}},
        {"-90 about y", Euler(0, -90, 0), {0, 0, 1}, {-1, 0, 0}},
        {"+90 about x looks down", Euler(90, 0, 0), {0, 0, 1}, {0, -1, 0}},
        {"+90 about z turns up to left", Euler(0, 0, 90), {0, 1, 0}, {-1, 0, 0}},
        {"angle-axis about y", AngleAxis(90, {0, 1, 0}), {0, 0, 1}, {1, 0, 0}},
        {"zero forward is the identity", LookRotation({0, 0, 0}), {0, 0, 1}, {0, 0, 1}},
        {"look straight up", LookRotation({0, 1, 0}), {0, 0, 1}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectNear(c.rotation * c.input, c.expected);
    }
    ExpectNear(RotateAboutY({0, 0, 1}, 90), {1, 0, 0});
    // x turns into -z while the height of 2 stays untouched.
    ExpectNear(RotateAboutY({1, 2, 0}, 90), {0, 2, -1});
}

TEST(Handedness, EulerAnglesRoundTrip)
{
    const Vector3 cases[] = {{0, 0, 0}, {10, 20, 30}, {350, 90, 0}, {45, 270, 180}, {0, 180, 0}};
    for (const Vector3& degrees : cases) {
        const Quaternion q = Euler(degrees);
        // Different angles can describe the same rotation, so the results are compared by where
        // they send forward and up; those two axes fix the third.
        const Quaternion back = Euler(EulerAngles(q));
        ExpectNear(back * Vector3(0, 0, 1), q * Vector3(0, 0, 1));
        ExpectNear(back * Vector3(0, 1, 0), q * Vector3(0, 1, 0));
    }
    // Angles are read back as positive values, so -90 returns as 270.
    ExpectNear(EulerAngles(Euler(0, -90, 0)), {0, 270, 0});
}

TEST(VectorRules, NormalisingAndEquality)
{
    // A length of 0.00001 counts as zero and gives the zero vector, while 0.00002 below is scaled
    // up to full length.
    EXPECT_EQ(Normalized(Vector3(0.00001f, 0, 0)), Vector3(0.0f));
    EXPECT_EQ(Normalized(Vector3(0, 0, 0)), Vector3(0.0f));
    ExpectNear(Normalized(Vector3(0.00002f, 0, 0)), {1, 0, 0});
    EXPECT_EQ(Normalized(Vector2(0, 0.00001f)), Vector2(0.0f));
    ExpectNear(Normalized(Vector3(3, 0, 4)), {0.6f, 0, 0.8f});

    // The tolerance lies between the two differences tried, 0.000009 and 0.00002.
    EXPECT_TRUE(Approximately(Vector3(1, 2, 3), Vector3(1, 2, 3.000009f)));
    EXPECT_FALSE(Approximately(Vector3(1, 2, 3), Vector3(1, 2, 3.00002f)));
    EXPECT_FLOAT_EQ(Angle({1, 0, 0}, {0, 0, 1}), 90.0f);
    // A zero vector has no direction; the answer is 0 and not the NaN of a division by its length.
    EXPECT_EQ(Angle({0, 0, 0}, {0, 0, 1}), 0.0f);
}

} // namespace
