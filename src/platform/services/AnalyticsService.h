#pragma once
#include <string>
#include <nlohmann/json.hpp>

namespace platform {

// An analytics event: a name and parameters kept in the order they were added.
struct AnalyticsEvent {
    std::string name;
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
};

// Reports named events with parameters; they are buffered until Send().
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    virtual void Report(const AnalyticsEvent& event) = 0;
    virtual void Send() = 0;
};

} // namespace platform
