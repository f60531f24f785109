#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "support/SqliteFileLayer.h"

// A layer under SQLite that plays a power cut after every file call it sees.
// It follows what the disk holds for sure of the store's files: each file's
// bytes as of its last completed sync (nothing written since), and its
// directory entry only once the directory itself was synced after the file
// came or went. After each call it notes the picture a reboot would find.
// One at a time, for as long as it lives; the connections opened through it
// must be closed before it goes.
class SqlitePowerCut : private SqliteFileLayer::Watcher {
public:
    // A file's path and its bytes; no bytes when the file is not there.
    using Picture = std::map<std::string, std::optional<std::string>>;

    // Follows the store at storePath with its log and journal, taking what is
    // on the disk now as synced.
    explicit SqlitePowerCut(const std::string& storePath);
    ~SqlitePowerCut() override;
    SqlitePowerCut(const SqlitePowerCut&) = delete;
    SqlitePowerCut& operator=(const SqlitePowerCut&) = delete;

    int Calls() const { return static_cast<int>(after_.size()); }
    // Syncs of a file or of its folder asked of the disk so far.
    int Syncs() const { return syncs_; }
    // The picture a cut right after call n (1-based) leaves.
    const Picture& AfterCall(int n) const { return pictures_.at(after_.at(n - 1)); }
    // Which of the distinct pictures a cut right after call n leaves.
    int PictureAfterCall(int n) const { return after_.at(n - 1); }
    const std::vector<Picture>& Pictures() const { return pictures_; }

    // Puts the picture's files on the disk as a reboot would find them (the
    // shared-memory index, which SQLite rebuilds, gone).
    static void Restore(const std::string& storePath, const Picture& picture);

private:
    void Called() override;
    void Synced(const std::string& path) override;
    void FolderSynced(const std::string& folder) override;

    struct Followed {
        bool entry = false;                 // the directory's entry is on the disk
        std::optional<std::string> synced;  // the bytes as of the last sync
    };

    Picture Now() const;

    std::map<std::string, Followed> files_;
    std::vector<Picture> pictures_;
    std::vector<int> after_;
    int syncs_ = 0;
    bool moved_ = false;  // what the disk holds for sure changed since the last picture
    std::unique_ptr<SqliteFileLayer> layer_;
};
