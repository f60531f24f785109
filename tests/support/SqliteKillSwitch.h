#pragma once

// A layer under SQLite, for the child processes of kill tests: it counts every
// change SQLite makes to a file (a write, a truncation, a deletion) and kills
// the process with SIGKILL at the chosen one, before it or halfway through a
// write. Between two changes the files stay as they are, so stopping at each
// change in turn covers every moment a process could be killed at.
class SqliteKillSwitch {
public:
    SqliteKillSwitch() = delete;

    // Becomes SQLite's default file layer for the rest of the process; the
    // connections opened from then on go through it. killAt 0 only counts.
    static void Install(int killAt, bool halfway);
    static int Changes();
};
