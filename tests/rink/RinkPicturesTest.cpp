#include <gtest/gtest.h>

#include "rink/RinkMarkings.h"
#include "rink/StarPicture.h"

using platform::Bitmap;
using platform::Color;

namespace {

float Distance(const Color& a, const Color& b) { return glm::length(platform::Vector3(a) - platform::Vector3(b)); }

// The rink must read as a hockey rink: white ice with a red centre line,
// blue lines either side, red goal lines near the ends and circles.
TEST(RinkMarkings, TheMarkingsAreWhereTheyBelong)
{
    const Bitmap rink = RinkMarkings::Paint(256);
    ASSERT_EQ(rink.Width(), 256);
    ASSERT_EQ(rink.Height(), 512);
    // Positions in rink units: 1 across, 2 long.
    auto at = [&](float x, float y) { return rink.Pixel(static_cast<int>(x * 256), static_cast<int>(y * 256)); };
    const struct {
        float x, y;
        Color expected;
    } samples[] = {
        {0.1f, 1.0f, RinkMarkings::kRedLine},   {0.9f, 1.0f, RinkMarkings::kRedLine},
        {0.1f, 0.7f, RinkMarkings::kBlueLine},  {0.1f, 1.3f, RinkMarkings::kBlueLine},
        {0.1f, 0.12f, RinkMarkings::kRedLine},  {0.9f, 1.88f, RinkMarkings::kRedLine},
        {0.5f, 1.17f, RinkMarkings::kBlueLine}, {0.25f, 0.4f, RinkMarkings::kRedLine},
        {0.5f, 0.15f, RinkMarkings::kCrease},   {0.5f, 1.85f, RinkMarkings::kCrease},
        {0.1f, 0.5f, RinkMarkings::kIce},       {0.5f, 0.85f, RinkMarkings::kIce},
        {0.05f, 1.9f, RinkMarkings::kIce},      {0.5f, 0.09f, RinkMarkings::kIce},
    };
    for (const auto& s : samples)
        EXPECT_LT(Distance(at(s.x, s.y), s.expected), 0.05f) << "at " << s.x << ", " << s.y;

    int ice = 0;
    for (int y = 0; y < rink.Height(); y += 4)
        for (int x = 0; x < rink.Width(); x += 4)
            ice += Distance(rink.Pixel(x, y), RinkMarkings::kIce) < 0.05f;
    EXPECT_GT(ice, 0.8 * (256 / 4) * (512 / 4)) << "mostly bright ice";
}

TEST(StarPicture, PointsUpWithNotchesBetween)
{
    const Bitmap star = StarPicture::Paint(64);
    const int s = star.Width();
    EXPECT_EQ(star.Pixel(s / 2, s / 2).a, 1.0f);
    EXPECT_GT(star.Pixel(s / 2, s - 4).a, 0.5f) << "a point at the top";
    EXPECT_LT(star.Pixel(s / 2, 6).a, 0.5f) << "a notch at the bottom";
    EXPECT_EQ(star.Pixel(2, 2).a, 0.0f);
}

} // namespace
