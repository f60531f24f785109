#pragma once
// TEMPORARY local stand-in until the store branch merges
#include <string>
#include <vector>
#include "platform/services/AnalyticsService.h"
namespace platform {
class Log;
class FileAnalytics final : public AnalyticsService {
public:
    FileAnalytics(std::string path, Log& log) : path_(std::move(path)), log_(log) {}
    void Report(const AnalyticsEvent& event) override { buffer_.push_back(event); }
    void Send() override { for (auto& e : buffer_) sent_.push_back(e); buffer_.clear(); }
    const std::vector<AnalyticsEvent>& Sent() const { return sent_; }
private:
    std::string path_; Log& log_; std::vector<AnalyticsEvent> buffer_, sent_;
};
}
