#include "app/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

std::vector<double> FrameStats::Sorted() const
{
    std::vector<double> sorted = samples_;
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

double FrameStats::Median() const
{
    if (samples_.empty())
        return 0.0;
    const std::vector<double> s = Sorted();
    const std::size_t n = s.size();
    return n % 2 ? s[n / 2] : (s[n / 2 - 1] + s[n / 2]) / 2.0;
}

double FrameStats::Percentile(double p) const
{
    if (samples_.empty())
        return 0.0;
    const std::vector<double> s = Sorted();
    // For 10 samples and p = 95 the rank is ceil(9.5) = 10, index 9. The clamp keeps a rank of 0
    // from wrapping around.
    const auto rank = static_cast<std::size_t>(std::ceil(p / 100.0 * static_cast<double>(s.size())));
    return s[std::clamp<std::size_t>(rank, 1, s.size()) - 1];
}

std::string FrameStats::Describe() const
{
    char text[96];
    std::snprintf(text, sizeof text, "median %.2f ms, 95th percentile %.2f ms", Median() * 1000.0,
                  Percentile(95.0) * 1000.0);
    return text;
}

std::string FrameStats::DescribeCounts() const
{
    char text[96];
    std::snprintf(text, sizeof text, "median %.10g, 95th percentile %.10g", Median(), Percentile(95.0));
    return text;
}
