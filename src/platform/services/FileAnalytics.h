#pragma once
#include <string>
#include <vector>
#include "platform/services/AnalyticsService.h"
#include "platform/services/Keep.h"

namespace platform {

class Log;

// The default analytics: Send() appends every buffered event to a file as one
// JSON line, {"event":NAME,"params":{...}}, and keeps it in Sent() for the
// headless report, as much as the session keeps. A file that cannot be
// written costs one error line; the events still count as sent. An empty path
// writes no file. The file is bounded: past its limit it is set aside as
// "<path>.1".
class FileAnalytics final : public AnalyticsService {
public:
    FileAnalytics(std::string path, Log& log);

    void Report(const AnalyticsEvent& event) override;
    void Send() override;

    const std::vector<AnalyticsEvent>& Sent() const { return sent_; }
    // Everything by default; Latest keeps about the last kLatestEvents.
    void SetKeep(Keep keep);

    static constexpr std::size_t kLatestEvents = 100;

private:
    void WriteLines() const;

    std::string path_;
    Log& log_;
    std::vector<AnalyticsEvent> buffered_;
    std::vector<AnalyticsEvent> sent_;
    Keep keep_ = Keep::Everything;
};

} // namespace platform
