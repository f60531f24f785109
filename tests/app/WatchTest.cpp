#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>
#include "app/TempFolder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

void Save(const fs::path& file, const std::string& text)
{
    std::ofstream(file) << text;
}

std::string Contents(const fs::path& file)
{
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A game run in the background, stopped when the test ends.
class Running {
public:
    explicit Running(std::vector<std::string> args)
    {
        args.insert(args.begin(), HOCKEY_EXE);
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        if (posix_spawn(&pid_, HOCKEY_EXE, &actions, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Running()
    {
        if (Alive())
            kill(pid_, SIGTERM);
        if (pid_ > 0)
            waitpid(pid_, nullptr, 0);
    }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

    bool Alive()
    {
        if (pid_ <= 0 || ended_)
            return false;
        ended_ = waitpid(pid_, nullptr, WNOHANG) == pid_;
        return !ended_;
    }

private:
    pid_t pid_ = -1;
    bool ended_ = false;
};

// Waits (a generous while: the machine may be busy) for the log to hold `line`.
bool LogShows(const fs::path& log, const std::string& line)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < until) {
        if (Contents(log).find(line) != std::string::npos)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

TEST(Watch, AnEditedSceneOrTemplateIsLoadedAgainAndABrokenOneKeepsTheLastGoodScene)
{
    TempFolder dir;
    const fs::path assets = dir.Path() / "assets";
    fs::create_directories(assets / "scenes");
    fs::create_directories(assets / "templates");
    Save(assets / "scenes/build.json", R"({ "scenes": ["Rink"] })");
    const fs::path scene = assets / "scenes/Rink.json";
    const fs::path prop = assets / "templates/Prop.json";
    Save(scene, R"({ "objects": [ { "name": "Ice" }, { "name": "Prop", "template": "Prop" } ] })");
    Save(prop, R"({ "name": "Prop" })");
    const fs::path log = dir.Path() / "data/hockey.log";

    Running game({"--headless", "--watch", "--scene", "Rink", "--assets", assets.string(), "--data-dir",
                  (dir.Path() / "data").string(), "--seconds", "600"});
    ASSERT_TRUE(LogShows(log, "watch: 3 files of Rink")) << Contents(log);

    // A broken template: the error, and the game plays on.
    Save(prop, R"({ "name": "Prop", "components": [ { "type": "NoSuchThing" } ] })");
    ASSERT_TRUE(LogShows(log, "error: watch: ")) << Contents(log);
    EXPECT_NE(Contents(log).find("Prop.json"), std::string::npos) << Contents(log);
    EXPECT_NE(Contents(log).find("still playing the last good Rink"), std::string::npos) << Contents(log);
    EXPECT_TRUE(game.Alive());

    // Mended, and the scene grown by an object: both are read.
    Save(prop, R"({ "name": "Prop" })");
    Save(scene, R"({ "objects": [ { "name": "Ice" }, { "name": "Prop", "template": "Prop" }, { "name": "Boards" } ] })");
    EXPECT_TRUE(LogShows(log, "watch: reloaded Rink (3 objects at the top)")) << Contents(log);

    // A scene that the edited build list no longer holds stays as it was.
    Save(assets / "scenes/build.json", R"({ "scenes": ["Other"] })");
    EXPECT_TRUE(LogShows(log, "no scene named \"Rink\" in the build")) << Contents(log);
    EXPECT_TRUE(game.Alive());
}

} // namespace
