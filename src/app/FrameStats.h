#pragma once
#include <string>
#include <vector>

// Times of the frames of a window run, for --stats.
class FrameStats {
public:
    void Add(double seconds) { samples_.push_back(seconds); }
    std::size_t Count() const { return samples_.size(); }
    // The middle sample (the mean of the two middle ones for an even count); 0 without samples.
    double Median() const;
    // The nearest-rank percentile, p in (0, 100]: the smallest sample that at
    // least p percent of the samples do not exceed; 0 without samples.
    double Percentile(double p) const;
    // "median 2.41 ms, 95th percentile 3.90 ms"
    std::string Describe() const;
    // The same of counts: "median 57, 95th percentile 63"
    std::string DescribeCounts() const;

private:
    std::vector<double> Sorted() const;

    std::vector<double> samples_;
};
