#pragma once
#include <string>

// Whether a replay gave the report of the run it was recorded from. Every key
// must agree; in the log, each run's own data folder is read as one name,
// since a replay plays into a folder of its own (a store's line quotes it).
class ReplayCheck {
public:
    // Empty when the reports agree; otherwise the first key that differs.
    static std::string Difference(const std::string& recorded, const std::string& recordedData,
                                  const std::string& replayed, const std::string& replayedData);
};
