#pragma once
#include <gtest/gtest.h>
#include "platform/core/Math.h"

// Component-wise closeness of two vectors, with the component that differs in the message.
inline void ExpectNear(const platform::Vector3& actual, const platform::Vector3& expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
