#pragma once
#include <string>
#include <vector>
#include "platform/services/AnalyticsService.h"

namespace platform {

class Log;

// The default analytics: Send() appends every buffered event to a file as one
// JSON line, {"event":NAME,"params":{...}}, and keeps it in Sent() for the
// headless report. A file that cannot be written costs one error line; the
// events still count as sent. An empty path keeps them in memory only. The
// file is bounded: past its limit it is set aside as "<path>.1".
class FileAnalytics final : public AnalyticsService {
public:
    FileAnalytics(std::string path, Log& log);

    void Report(const AnalyticsEvent& event) override;
    void Send() override;

    const std::vector<AnalyticsEvent>& Sent() const { return sent_; }
    // A long session that writes no report keeps only the latest sent events (0: all).
    void KeepLast(std::size_t count) { keepLast_ = count; }

private:
    void WriteLines() const;

    std::string path_;
    Log& log_;
    std::vector<AnalyticsEvent> buffered_;
    std::vector<AnalyticsEvent> sent_;
    std::size_t keepLast_ = 0;
};

} // namespace platform
