#pragma once

namespace platform {

class PreferenceStore;

// Makes the store's writes from its construction to its end one unit: they go
// into one SQLite transaction committed when the batch ends, so a killed
// process leaves the file as it was before the unit or as it is after it.
// Reads in between see the unit's writes, so what a caller announces right
// after a write (a new coin balance) reads the new value as before; the
// store's OnWritten comes once, when the unit is committed. A batch inside
// another folds into the outer one. A unit whose batch ends by an exception,
// or one of whose writes cannot be saved, is not kept at all (the log says
// which keys were lost).
//
// A step's unit is synced to the disk when it commits, so that a power cut
// cannot take it back; a unit of mid-match payouts is not (Synced::No), to
// keep the disk's stall off the frame. One that folds in a synced unit is
// synced as well.
class StoreBatch {
public:
    enum class Synced { Yes, No };

    explicit StoreBatch(PreferenceStore& store, Synced synced = Synced::Yes);
    ~StoreBatch();
    StoreBatch(const StoreBatch&) = delete;
    StoreBatch& operator=(const StoreBatch&) = delete;

private:
    PreferenceStore& store_;
    int exceptions_;  // in flight when the batch began
};

} // namespace platform
