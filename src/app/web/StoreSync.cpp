/*
 * Each write notice from the store asks for a copy of the page's files into IndexedDB, and state
 * kept on the page's Module merges the requests that arrive during a copy: three writes then cause
 * one further copy, not three.
 */
#include "app/web/StoreSync.h"

#include <emscripten.h>
#include "platform/store/PreferenceStore.h"

namespace {

// Module.hockeyDataSync tells the page (and its test) whether a copy is under way.
EM_JS(void, SyncDataFolder, (), {
    var state = Module.hockeyDataSync || (Module.hockeyDataSync = {busy: false, again: false, copies: 0});
    if (state.busy) {
        state.again = true;
        return;
    }
    state.busy = true;
    FS.syncfs(false, function done(error) {
        if (error)
            console.error("hockey: the saved data cannot be written to the browser's storage (" + error + ")");
        if (state.again) {
            // Cleared before the next copy starts, so a write during that one can ask for another.
            state.again = false;
            FS.syncfs(false, done);
            return;
        }
        state.busy = false;
        state.copies++;
    });
});

} // namespace

StoreSync::StoreSync(platform::PreferenceStore& store) : store_(store)
{
    store_.OnWritten.Add(this, &StoreSync::Store_OnWritten);
}

StoreSync::~StoreSync()
{
    store_.OnWritten.Remove(this, &StoreSync::Store_OnWritten);
}

void StoreSync::Store_OnWritten()
{
    SyncDataFolder();
}
