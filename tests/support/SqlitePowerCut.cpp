#include "support/SqlitePowerCut.h"

#include <filesystem>
#include <fstream>
#include "support/FileText.h"
#include "support/SqliteFileLayer.h"

namespace fs = std::filesystem;

SqlitePowerCut::SqlitePowerCut(const std::string& storePath)
{
    for (const char* suffix : {"", "-wal", "-journal"}) {
        const std::string path = storePath + suffix;
        Followed& file = files_[path];
        file.entry = fs::exists(path);
        if (file.entry)
            file.synced = FileText(path);
    }
    pictures_.push_back(Now());
    layer_ = std::make_unique<SqliteFileLayer>(static_cast<SqliteFileLayer::Watcher&>(*this));
}

SqlitePowerCut::~SqlitePowerCut() = default;

void SqlitePowerCut::Called()
{
    if (moved_) {
        moved_ = false;
        Picture now = Now();
        if (pictures_.back() != now)
            pictures_.push_back(std::move(now));
    }
    after_.push_back(static_cast<int>(pictures_.size()) - 1);
}

void SqlitePowerCut::Synced(const std::string& path)
{
    ++syncs_;
    if (const auto it = files_.find(path); it != files_.end()) {
        it->second.synced = FileText(path);
        moved_ = true;
    }
}

void SqlitePowerCut::FolderSynced(const std::string& folder)
{
    ++syncs_;
    for (auto& [path, file] : files_) {
        if (fs::path(path).parent_path() != fs::path(folder))
            continue;
        moved_ = true;
        file.entry = fs::exists(path);
        if (!file.entry)
            file.synced.reset();  // gone for good; a file made again starts empty
    }
}

// A file whose entry is on the disk but whose bytes were never synced is there, empty.
SqlitePowerCut::Picture SqlitePowerCut::Now() const
{
    Picture picture;
    for (const auto& [path, file] : files_)
        picture[path] = file.entry ? std::optional<std::string>(file.synced.value_or("")) : std::nullopt;
    return picture;
}

void SqlitePowerCut::Restore(const std::string& storePath, const Picture& picture)
{
    fs::remove(storePath + "-shm");
    for (const auto& [path, bytes] : picture) {
        if (bytes)
            std::ofstream(path, std::ios::binary | std::ios::trunc) << *bytes;
        else
            fs::remove(path);
    }
}
