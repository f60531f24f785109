#pragma once

namespace platform {
class PreferenceStore;
}

// Keeps the browser's copy of the saved data current: after every write to
// the preference store the data folder is copied to IndexedDB, one copy at a
// time, with one more after it when writes came in meanwhile.
class StoreSync {
public:
    explicit StoreSync(platform::PreferenceStore& store);
    ~StoreSync();
    StoreSync(const StoreSync&) = delete;
    StoreSync& operator=(const StoreSync&) = delete;

private:
    void Store_OnWritten();

    platform::PreferenceStore& store_;
};
