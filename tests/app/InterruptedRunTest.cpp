// Ctrl-C or SIGTERM in the middle of a headless run or a simulation: the run
// still writes what it did and says which signal stopped it, and leaves no
// scratch folder behind.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include "app/TempFolder.h"
#include "support/FileText.h"

namespace fs = std::filesystem;

namespace {

// The game's executable in a process group of its own (as a shell starts a
// job), its output in a file, with TMPDIR pointed at a folder of the test's.
class Spawned {
public:
    Spawned(const std::vector<std::string>& args, const fs::path& output, const fs::path& temp)
    {
        pid_ = fork();
        if (pid_ == 0) {
            setpgid(0, 0);
            const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(out, 1);
            dup2(out, 2);
            setenv("TMPDIR", temp.c_str(), 1);
            std::vector<char*> argv;
            for (const std::string& arg : args)
                argv.push_back(const_cast<char*>(arg.c_str()));
            argv.push_back(nullptr);
            execv(HOCKEY_EXE, argv.data());
            _exit(127);
        }
        setpgid(pid_, pid_);
    }
    ~Spawned()
    {
        if (pid_ > 0 && !waited_) {
            kill(-pid_, SIGKILL);
            Wait();
        }
    }
    Spawned(const Spawned&) = delete;
    Spawned& operator=(const Spawned&) = delete;

    // The exit status, or 128 + the signal that ended it.
    int Wait()
    {
        int status = 0;
        waitpid(pid_, &status, 0);
        waited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    pid_t Pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    bool waited_ = false;
};

bool WaitFor(const std::function<bool()>& ready)
{
    for (int i = 0; i < 1200; ++i) {
        if (ready())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

std::vector<fs::path> ScratchFolders(const fs::path& temp)
{
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(temp))
        if (entry.path().filename().string().rfind("hockey-", 0) == 0)
            found.push_back(entry.path());
    return found;
}

struct Stop {
    int signal;
    bool wholeGroup;  // as Ctrl-C in a terminal, or kill on the one process
    int status;
};

} // namespace

TEST(InterruptedRun, AHeadlessRunStillWritesItsReportAndSummary)
{
    for (const Stop stop : {Stop{SIGINT, true, 130}, Stop{SIGTERM, false, 143}}) {
        SCOPED_TRACE(stop.signal);
        const TempFolder folder;
        const fs::path data = folder.Path() / "data", report = folder.Path() / "r.json";
        Spawned run({HOCKEY_EXE, "--headless", "--autoplay", "--seconds", "100000", "--data-dir", data.string(),
                     "--report", report.string()},
                    folder.Path() / "out.txt", folder.Path());
        // Playing by then: the autopilot's first touch started the level.
        ASSERT_TRUE(WaitFor([&] { return fs::exists(data / "analytics.jsonl"); }));
        kill(stop.wholeGroup ? -run.Pid() : run.Pid(), stop.signal);
        EXPECT_EQ(run.Wait(), stop.status);
        const std::string out = FileText(folder.Path() / "out.txt");
        EXPECT_NE(out.find("autoplay: level "), std::string::npos) << out;
        const nlohmann::json written = nlohmann::json::parse(FileText(report));
        EXPECT_GT(written["frames"].get<int>(), 0);
        EXPECT_EQ(written["events"][0]["type"], "scene_loaded");
    }
}

TEST(InterruptedRun, AnInterruptedSimulationRemovesItsWorkersFolders)
{
    for (const Stop stop : {Stop{SIGINT, true, 130}, Stop{SIGTERM, false, 143}}) {
        SCOPED_TRACE(stop.signal);
        const TempFolder folder;
        Spawned run({HOCKEY_EXE, "--simulate", "50", "--levels", "1-2", "--jobs", "2", "--out",
                     (folder.Path() / "balance").string()},
                    folder.Path() / "out.txt", folder.Path());
        ASSERT_TRUE(WaitFor([&] { return ScratchFolders(folder.Path()).size() == 2; }));
        kill(stop.wholeGroup ? -run.Pid() : run.Pid(), stop.signal);
        EXPECT_EQ(run.Wait(), stop.status) << FileText(folder.Path() / "out.txt");
        EXPECT_TRUE(ScratchFolders(folder.Path()).empty());
        EXPECT_FALSE(fs::exists(folder.Path() / "balance" / "balance.csv"));
    }
}
