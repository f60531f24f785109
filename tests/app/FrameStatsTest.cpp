#include <gtest/gtest.h>

#include "app/FrameStats.h"

namespace {

TEST(FrameStats, MedianAndNearestRankPercentiles)
{
    FrameStats none;
    EXPECT_EQ(none.Median(), 0.0);
    EXPECT_EQ(none.Percentile(95), 0.0);

    FrameStats odd;
    for (double s : {0.005, 0.001, 0.003})
        odd.Add(s);
    EXPECT_DOUBLE_EQ(odd.Median(), 0.003);

    FrameStats stats;
    for (int i = 20; i >= 1; --i)  // 1..20 ms, out of order
        stats.Add(i / 1000.0);
    EXPECT_DOUBLE_EQ(stats.Median(), 0.0105);
    EXPECT_DOUBLE_EQ(stats.Percentile(95), 0.019);
    EXPECT_DOUBLE_EQ(stats.Percentile(96), 0.020);
    EXPECT_DOUBLE_EQ(stats.Percentile(100), 0.020);
    EXPECT_DOUBLE_EQ(stats.Percentile(5), 0.001);
    EXPECT_DOUBLE_EQ(stats.Percentile(0.1), 0.001);
    EXPECT_EQ(stats.Describe(), "median 10.50 ms, 95th percentile 19.00 ms");

    FrameStats counts;
    for (double n : {55, 55, 56, 61, 1234567})
        counts.Add(n);
    EXPECT_EQ(counts.DescribeCounts(), "median 56, 95th percentile 1234567");
    counts.Add(57);
    EXPECT_EQ(counts.DescribeCounts(), "median 56.5, 95th percentile 1234567");
}

} // namespace
