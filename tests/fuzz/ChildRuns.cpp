/*
 * Keeps up to parallel_ child processes going from a single thread. Start forks one job with its
 * standard error sent to a file; RunAll fills the free slots, collects an ended child without
 * blocking, kills those past the limit and sleeps 5 ms when nothing ended. A killed child is
 * collected by the same waitpid call as the others, so its job's done runs too.
 */
#include "fuzz/ChildRuns.h"
#include "support/FileText.h"

#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <signal.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

pid_t Start(const ChildRuns::Job& job)
{
    std::vector<char*> argv;
    for (const std::string& a : job.argv)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("cannot start " + job.argv[0]);
    if (pid == 0) {
        const int err = open(job.errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(err, 2);
        execv(argv[0], argv.data());
        // Reached only when execv fails, which the parent sees as exit status 127; _exit skips the
        // exit handlers and buffered output that fork copied from the parent.
        _exit(127);
    }
    return pid;
}


} // namespace

void ChildRuns::RunAll(std::vector<Job> jobs)
{
    struct Running {
        std::size_t job;
        Clock::time_point started;
        bool killed = false;
    };
    std::map<pid_t, Running> running;
    std::size_t next = 0;
    while (next < jobs.size() || !running.empty()) {
        while (next < jobs.size() && static_cast<int>(running.size()) < parallel_) {
            running[Start(jobs[next])] = {next, Clock::now()};
            ++next;
        }
        int status = 0;
        const pid_t pid = waitpid(-1, &status, WNOHANG);
        if (pid > 0 && running.count(pid)) {
            const Running ended = running[pid];
            running.erase(pid);
            Outcome outcome;
            outcome.timedOut = ended.killed;
            if (WIFEXITED(status))
                outcome.exitStatus = WEXITSTATUS(status);
            else if (WIFSIGNALED(status))
                outcome.signal = WTERMSIG(status);
            outcome.errors = FileText(jobs[ended.job].errorFile);
            jobs[ended.job].done(outcome);
            continue;
        }
        const auto now = Clock::now();
        for (auto& [child, run] : running) {
            if (!run.killed && std::chrono::duration<double>(now - run.started).count() > limitSeconds_) {
                kill(child, SIGKILL);
                // The child stays in the map until waitpid reports it. The flag prevents a second
                // kill and later becomes timedOut, which is set along with the signal.
                run.killed = true;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}
