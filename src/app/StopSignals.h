#pragma once

// While one lives, Ctrl-C (SIGINT) and SIGTERM are noted instead of ending
// the process at once: a headless run finishes the frame it is in, then
// writes its report and summary, and a simulation's workers remove their
// scratch folders. The exit status then says which signal stopped the run.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The signal that asked the run to stop, or 0.
    static int Caught();
    // 128 + that signal, as a shell reports a process it stopped (130, 143).
    static int ExitStatus();
};
