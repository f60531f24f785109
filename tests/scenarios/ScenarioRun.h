#pragma once
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "app/TempFolder.h"

namespace scenario {

// One run of the real executable, headless, with a fresh data folder.
struct Played {
    int status = -1;
    std::string output;  // stdout and stderr together
    nlohmann::ordered_json report;
    std::string reportText;

    // Events of the type, in order.
    std::vector<nlohmann::ordered_json> Events(const std::string& type) const
    {
        std::vector<nlohmann::ordered_json> found;
        for (const auto& e : report["events"])
            if (e["type"] == type)
                found.push_back(e);
        return found;
    }

    // The same run with only the events of the scene it started in: the
    // autopilot taps a result panel's next button, which loads another.
    Played FirstScene() const
    {
        Played first = *this;
        auto& events = first.report["events"];
        bool seen = false;
        for (auto it = events.begin(); it != events.end(); ++it) {
            if ((*it)["type"] != "scene_loaded")
                continue;
            if (seen) {
                events.erase(it, events.end());
                break;
            }
            seen = true;
        }
        return first;
    }
};

class Scenario : public ::testing::Test {
protected:
    // args after --headless; the report goes to a file of the run's own.
    Played Play(const std::string& args)
    {
        const std::filesystem::path data = folder.Path() / ("data" + std::to_string(runs));
        const std::filesystem::path report = folder.Path() / ("report" + std::to_string(runs) + ".json");
        ++runs;
        const std::string command = std::string(HOCKEY_EXE) + " --headless --data-dir " + data.string() + " --report " +
                                    report.string() + " " + args + " 2>&1";
        Played run;
        FILE* pipe = popen(command.c_str(), "r");
        char buffer[512];
        while (pipe && fgets(buffer, sizeof buffer, pipe))
            run.output += buffer;
        const int status = pipe ? pclose(pipe) : -1;
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(report);
        std::stringstream text;
        text << in.rdbuf();
        run.reportText = text.str();
        if (!run.reportText.empty())
            run.report = nlohmann::ordered_json::parse(run.reportText);
        return run;
    }
    std::string Write(const std::string& name, const std::string& text)
    {
        const std::filesystem::path file = folder.Path() / name;
        std::ofstream(file) << text;
        return file.string();
    }

    TempFolder folder;
    int runs = 0;
};

} // namespace scenario
