#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include "fuzz/ReplayCheck.h"

namespace {

using json = nlohmann::ordered_json;

const json kRecorded = json::parse(R"({
  "seed": 7, "frames": 180, "unscaled_time": 3.0,
  "events": [{"frame": 0, "t": 0.0, "game_time": 0.0, "type": "scene_loaded", "name": "ClassicLevel", "index": 2}],
  "analytics": [{"event": "level_start", "params": {"level_number": 1}}],
  "log": ["Preference store /tmp/a/data/prefs.sqlite: key 'level': not a number; read as missing"],
  "prefs": {"coins": 50, "level": 1},
  "screen": {"scene": "ClassicLevel", "texts": [], "buttons": [], "dropdowns": []}
})");

struct Case {
    const char* what;
    std::string replayed;  // the replay's report, its data folder /tmp/a/replay/data
    std::string difference;
};

// The replay of kRecorded as it should be, with one value changed.
json With(const json::json_pointer& at, const json& value)
{
    json report = kRecorded;
    report["log"][0] = "Preference store /tmp/a/replay/data/prefs.sqlite: key 'level': not a number; read as missing";
    report[at] = value;
    return report;
}

TEST(ReplayCheck, OnlyTheDataFolderMayDiffer)
{
    json noScreen = With("/seed"_json_pointer, 7);
    noScreen.erase("screen");
    const Case cases[] = {
        {"the same report, the store's line quoting the replay's folder", With("/seed"_json_pointer, 7).dump(), ""},
        {"the store's line quoting the recorded run's folder", kRecorded.dump(), "the replay's log differs"},
        {"the store's line quoting another folder",
         With("/log/0"_json_pointer, "Preference store /tmp/b/data/prefs.sqlite: key 'level': not a number; "
                                     "read as missing")
             .dump(),
         "the replay's log differs"},
        {"another event", With("/events/0/name"_json_pointer, "Loader").dump(), "the replay's events differs"},
        {"other analytics", With("/analytics/0/params/level_number"_json_pointer, 2).dump(),
         "the replay's analytics differs"},
        {"other coins", With("/prefs/coins"_json_pointer, 60).dump(), "the replay's prefs differs"},
        {"no screen", noScreen.dump(), "the replay's screen differs"},
        {"a key besides", With("/extra"_json_pointer, 1).dump(), "the replay's report has extra besides"},
        {"fewer frames", With("/frames"_json_pointer, 179).dump(), "the replay's frames differs"},
        {"no report", "", "the replay's report does not read"},
        {"a report cut short", kRecorded.dump().substr(0, 40), "the replay's report does not read"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReplayCheck::Difference(kRecorded.dump(), "/tmp/a/data", c.replayed, "/tmp/a/replay/data"),
                  c.difference)
            << c.what;
    EXPECT_EQ(ReplayCheck::Difference("", "/tmp/a/data", kRecorded.dump(), "/tmp/a/replay/data"),
              "the recorded run's report does not read");
}

} // namespace
