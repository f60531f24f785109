#pragma once
#include <string>
#include <vector>
#include "platform/services/AnalyticsService.h"

namespace platform {

class Log;

// The default analytics: Send() appends every buffered event to a file as one
// JSON line, {"event":NAME,"params":{...}}, and keeps it in Sent() for the
// headless report. A file that cannot be written costs one error line; the
// events still count as sent. An empty path keeps them in memory only.
class FileAnalytics final : public AnalyticsService {
public:
    FileAnalytics(std::string path, Log& log);

    void Report(const AnalyticsEvent& event) override;
    void Send() override;

    const std::vector<AnalyticsEvent>& Sent() const { return sent_; }

private:
    void WriteLines() const;

    std::string path_;
    Log& log_;
    std::vector<AnalyticsEvent> buffered_;
    std::vector<AnalyticsEvent> sent_;
};

} // namespace platform
