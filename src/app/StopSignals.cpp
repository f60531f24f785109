#include "app/StopSignals.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t caught = 0;
struct sigaction previousInt, previousTerm;

void Note(int signal) { caught = signal; }

} // namespace

StopSignals::StopSignals()
{
    caught = 0;
    struct sigaction action {};
    action.sa_handler = Note;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a wait in progress (a simulation's poll) returns to look at the flag.
    action.sa_flags = 0;
    sigaction(SIGINT, &action, &previousInt);
    sigaction(SIGTERM, &action, &previousTerm);
}

StopSignals::~StopSignals()
{
    sigaction(SIGINT, &previousInt, nullptr);
    sigaction(SIGTERM, &previousTerm, nullptr);
}

int StopSignals::Caught() { return caught; }

int StopSignals::ExitStatus() { return caught ? 128 + caught : 0; }
