#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <set>
#include <vector>
#include <glm/geometric.hpp>
#include "platform/services/SeededRandom.h"

using platform::SeededRandom;

namespace {

// One of each draw, so a sequence covers every kind.
std::vector<float> MixedDraws(SeededRandom& random)
{
    std::vector<float> draws;
    for (int i = 0; i < 50; ++i) {
        draws.push_back(random.Value());
        draws.push_back(random.Range(-3.0f, 8.0f));
        draws.push_back(static_cast<float>(random.Range(0, 1000)));
        const glm::vec3 point = random.InsideUnitSphere();
        draws.insert(draws.end(), {point.x, point.y, point.z});
    }
    return draws;
}

// Seeds whose first 32-bit output has its top 24 bits all set or all clear.
constexpr std::uint32_t kSeedOfTopDraw = 14784396u;
constexpr std::uint32_t kSeedOfBottomDraw = 1079297315u;

} // namespace

TEST(SeededRandom, SameSeedGivesTheSameSequence)
{
    SeededRandom first(42), second(42), other(43);
    const std::vector<float> expected = MixedDraws(first);
    EXPECT_EQ(MixedDraws(second), expected);
    EXPECT_NE(MixedDraws(other), expected);

    other.Seed(42);
    EXPECT_EQ(MixedDraws(other), expected);
}

// Replays and the headless report depend on these exact numbers: the first
// Mersenne Twister outputs for the default seed, mapped by multiply-shift.
TEST(SeededRandom, IntegerDrawsArePinnedForReplays)
{
    SeededRandom random;
    std::vector<int> draws;
    for (int i = 0; i < 5; ++i)
        draws.push_back(random.Range(0, 10));
    EXPECT_EQ(draws, (std::vector<int>{8, 1, 9, 8, 1}));
}

TEST(SeededRandom, UnitDrawReachesBothEnds)
{
    SeededRandom top(kSeedOfTopDraw), bottom(kSeedOfBottomDraw);
    EXPECT_EQ(top.Value(), 1.0f);
    EXPECT_EQ(bottom.Value(), 0.0f);

    SeededRandom random(5);
    for (int i = 0; i < 100000; ++i) {
        const float value = random.Value();
        ASSERT_TRUE(value >= 0.0f && value <= 1.0f) << value;
    }
}

TEST(SeededRandom, FloatRangeIncludesBothEndsAndNothingBeyond)
{
    // -1 + 1 * (0.1 - -1) rounds to just above 0.1.
    SeededRandom top(kSeedOfTopDraw), bottom(kSeedOfBottomDraw);
    EXPECT_EQ(top.Range(-1.0f, 0.1f), 0.1f);
    EXPECT_EQ(bottom.Range(-1.0f, 0.1f), -1.0f);

    SeededRandom random(6);
    const std::pair<float, float> ranges[] = {{-1.0f, 0.1f}, {0.0f, 1.0f}, {2.5f, 2.5f}, {-100.0f, -99.9f}};
    for (const auto& [min, max] : ranges)
        for (int i = 0; i < 20000; ++i) {
            const float value = random.Range(min, max);
            ASSERT_TRUE(value >= min && value <= max) << value << " outside [" << min << ", " << max << "]";
        }
}

TEST(SeededRandom, IntegerRangeExcludesItsMaximum)
{
    SeededRandom random(7);
    std::set<int> seen;
    for (int i = 0; i < 10000; ++i) {
        const int value = random.Range(-3, 4);
        ASSERT_TRUE(value >= -3 && value < 4) << value;
        seen.insert(value);
    }
    EXPECT_EQ(seen, (std::set<int>{-3, -2, -1, 0, 1, 2, 3}));

    for (int i = 0; i < 1000; ++i) {
        EXPECT_EQ(random.Range(9, 10), 9);
        const int wide = random.Range(INT_MIN, INT_MAX);
        ASSERT_LT(wide, INT_MAX);
        const int top = random.Range(INT_MAX - 2, INT_MAX);
        ASSERT_TRUE(top == INT_MAX - 2 || top == INT_MAX - 1) << top;
    }
}

TEST(SeededRandom, EmptyIntegerRangeGivesItsMinimum)
{
    SeededRandom random(8);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 2), 5);
    EXPECT_EQ(random.Range(INT_MAX, INT_MIN), INT_MAX);
}

// Counts draws into bins and compares with an even spread. The bounds are far
// above what an unbiased draw reaches with these seeds; a biased mapping
// (modulo, or multiply-shift without rejection) is off by thousands on the
// wide span.
struct UniformityCase {
    const char* name;
    int min, max, bins;
    std::function<int(std::int64_t offset)> bin; // offset = draw - min
    double bound;
};

void PrintTo(const UniformityCase& c, std::ostream* out)
{
    *out << c.name;
}

class SeededRandomUniformity : public ::testing::TestWithParam<UniformityCase> {};

TEST_P(SeededRandomUniformity, IntegerRangeIsEven)
{
    const UniformityCase& c = GetParam();
    constexpr int kDraws = 60000;
    SeededRandom random(2024);
    std::vector<int> counts(static_cast<std::size_t>(c.bins));
    for (int i = 0; i < kDraws; ++i)
        ++counts[static_cast<std::size_t>(c.bin(static_cast<std::int64_t>(random.Range(c.min, c.max)) - c.min))];
    const double expected = static_cast<double>(kDraws) / c.bins;
    double chiSquare = 0;
    for (int count : counts)
        chiSquare += (count - expected) * (count - expected) / expected;
    EXPECT_LT(chiSquare, c.bound) << c.name;
}

constexpr std::int64_t kQuarterSpan = std::int64_t{1} << 30;

INSTANTIATE_TEST_SUITE_P(
    SeededRandom, SeededRandomUniformity,
    ::testing::Values(
        UniformityCase{"SmallRange", 0, 10, 10, [](std::int64_t offset) { return static_cast<int>(offset); }, 40},
        // A span of three quarters of 2^32: modulo doubles the lowest third.
        UniformityCase{"WideSpanByThirds", INT_MIN, static_cast<int>(INT_MIN + 3 * kQuarterSpan), 3,
                       [](std::int64_t offset) { return static_cast<int>(offset / kQuarterSpan); }, 25},
        // The same span: multiply-shift without rejection doubles every third value.
        UniformityCase{"WideSpanByResidue", INT_MIN, static_cast<int>(INT_MIN + 3 * kQuarterSpan), 3,
                       [](std::int64_t offset) { return static_cast<int>(offset % 3); }, 25}),
    [](const ::testing::TestParamInfo<UniformityCase>& info) { return std::string(info.param.name); });

TEST(SeededRandom, PointsFillTheUnitBallEvenly)
{
    constexpr int kPoints = 40000;
    SeededRandom random(9);
    int inner = 0;
    glm::vec3 sum(0.0f);
    for (int i = 0; i < kPoints; ++i) {
        const glm::vec3 point = random.InsideUnitSphere();
        ASSERT_LE(glm::dot(point, point), 1.0f);
        inner += glm::length(point) <= 0.5f;
        sum += point;
    }
    // The inner half-radius ball holds an eighth of the volume; a random
    // direction times a random length would put half the points there.
    EXPECT_NEAR(static_cast<double>(inner) / kPoints, 0.125, 0.01);
    const glm::vec3 mean = sum / static_cast<float>(kPoints);
    EXPECT_NEAR(mean.x, 0.0f, 0.02f);
    EXPECT_NEAR(mean.y, 0.0f, 0.02f);
    EXPECT_NEAR(mean.z, 0.0f, 0.02f);
}
