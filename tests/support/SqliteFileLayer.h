#pragma once
#include <string>

// A file layer under SQLite that passes every call through to the default
// one and tells a watcher about it: the crash tests' way of stopping a store
// at a chosen file call, or of following what reaches the disk. One layer at
// a time; it is SQLite's default for the connections opened while it lives,
// and those must be closed before it goes.
class SqliteFileLayer {
public:
    class Watcher {
    public:
        virtual ~Watcher() = default;
        // Before a change to a file (a write, a truncation, a deletion); true
        // tears it: half of a write goes through, then Torn().
        virtual bool Change() { return false; }
        virtual void Torn() {}
        // After a file's sync, and after its folder's (for a file that came or went).
        virtual void Synced(const std::string&) {}
        virtual void FolderSynced(const std::string&) {}
        // After every call into the layer.
        virtual void Called() {}
    };

    explicit SqliteFileLayer(Watcher& watcher);
    ~SqliteFileLayer();
    SqliteFileLayer(const SqliteFileLayer&) = delete;
    SqliteFileLayer& operator=(const SqliteFileLayer&) = delete;
};
