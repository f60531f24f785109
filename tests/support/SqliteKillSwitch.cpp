#include "support/SqliteKillSwitch.h"

#include <csignal>
#include "support/SqliteFileLayer.h"

namespace {

class KillAtChange : public SqliteFileLayer::Watcher {
public:
    int killAt = 0;
    bool halfway = false;
    int changes = 0;

    bool Change() override
    {
        if (++changes != killAt)
            return false;
        if (!halfway)
            raise(SIGKILL);
        return true;
    }
    void Torn() override { raise(SIGKILL); }
};

KillAtChange killer;

} // namespace

void SqliteKillSwitch::Install(int stopAt, bool stopHalfway)
{
    killer.killAt = stopAt;
    killer.halfway = stopHalfway;
    killer.changes = 0;
    // For the rest of the child process, which ends without unwinding.
    static SqliteFileLayer layer(killer);
}

int SqliteKillSwitch::Changes()
{
    return killer.changes;
}
