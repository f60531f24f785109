#include "app/web/StoreSync.h"

#include <emscripten.h>
#include "platform/store/PreferenceStore.h"

namespace {

// The copy itself is the page's (web/owner.js), which knows whether this tab
// owns the save; Module.hockeyDataSync tells the page's test whether a copy is under way.
EM_JS(void, SyncDataFolder, (), { Module.hockeySyncData(); });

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
