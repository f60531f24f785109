#pragma once
#include <functional>
#include <string>
#include <vector>

// Runs the game as child processes, a few at a time, each with a wall-clock
// limit, and tells how each ended: the exit status, the signal that killed it,
// or that it ran past its limit (then it is killed).
class ChildRuns {
public:
    struct Outcome {
        int exitStatus = -1;  // -1 when it did not exit by itself
        int signal = 0;
        bool timedOut = false;
        std::string errors;  // what it wrote to standard error
    };
    struct Job {
        std::vector<std::string> argv;
        std::string errorFile;  // standard error goes here
        std::function<void(const Outcome&)> done;
    };

    ChildRuns(int parallel, double limitSeconds) : parallel_(parallel), limitSeconds_(limitSeconds) {}

    // Starts every job and returns once all have ended; done runs on this
    // thread as each ends.
    void RunAll(std::vector<Job> jobs);

private:
    int parallel_;
    double limitSeconds_;
};
