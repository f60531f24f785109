#include "support/SqliteFileLayer.h"

#include <filesystem>
#include <sqlite3.h>
#include <stdexcept>

namespace {

sqlite3_vfs* real = nullptr;
sqlite3_vfs layer;
sqlite3_syscall_ptr realOpenDirectory = nullptr;
SqliteFileLayer::Watcher* watcher = nullptr;

// Our file: its name (SQLite keeps it until the file closes) and the real
// layer's file right behind it.
struct File {
    sqlite3_file base;
    const char* name;
    sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

File* Of(sqlite3_file* file) { return reinterpret_cast<File*>(file); }
sqlite3_file* RealOf(sqlite3_file* file) { return Of(file)->Real(); }

// Runs a call of the real layer, then tells the watcher.
template <typename Call>
auto Pass(Call call)
{
    const auto result = call();
    watcher->Called();
    return result;
}

int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset)
{
    sqlite3_file* file = RealOf(f);
    if (watcher->Change()) {
        file->pMethods->xWrite(file, data, amount / 2, offset);
        watcher->Torn();
    }
    return Pass([&] { return file->pMethods->xWrite(file, data, amount, offset); });
}

int Truncate(sqlite3_file* f, sqlite3_int64 size)
{
    if (watcher->Change())
        watcher->Torn();
    return Pass([&] { return RealOf(f)->pMethods->xTruncate(RealOf(f), size); });
}

int Delete(sqlite3_vfs*, const char* name, int syncDir)
{
    if (watcher->Change())
        watcher->Torn();
    return Pass([&] { return real->xDelete(real, name, syncDir); });
}

int Sync(sqlite3_file* f, int flags)
{
    const int rc = RealOf(f)->pMethods->xSync(RealOf(f), flags);
    if (rc == SQLITE_OK && Of(f)->name)
        watcher->Synced(Of(f)->name);
    watcher->Called();
    return rc;
}

// The real layer opens a file's folder only to sync it (after a file is
// created or deleted) and closes it right after.
int OpenDirectory(const char* path, int* fd)
{
    const int rc = reinterpret_cast<int (*)(const char*, int*)>(realOpenDirectory)(path, fd);
    if (rc == SQLITE_OK)
        watcher->FolderSynced(std::filesystem::path(path).parent_path().string());
    return rc;
}

// The rest pass straight through.
int Close(sqlite3_file* f) { return Pass([&] { return RealOf(f)->pMethods->xClose(RealOf(f)); }); }
int Read(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset)
{
    return Pass([&] { return RealOf(f)->pMethods->xRead(RealOf(f), data, amount, offset); });
}
int FileSize(sqlite3_file* f, sqlite3_int64* size)
{
    return Pass([&] { return RealOf(f)->pMethods->xFileSize(RealOf(f), size); });
}
int Lock(sqlite3_file* f, int level) { return Pass([&] { return RealOf(f)->pMethods->xLock(RealOf(f), level); }); }
int Unlock(sqlite3_file* f, int level) { return Pass([&] { return RealOf(f)->pMethods->xUnlock(RealOf(f), level); }); }
int CheckReservedLock(sqlite3_file* f, int* out)
{
    return Pass([&] { return RealOf(f)->pMethods->xCheckReservedLock(RealOf(f), out); });
}
int FileControl(sqlite3_file* f, int op, void* arg)
{
    return Pass([&] { return RealOf(f)->pMethods->xFileControl(RealOf(f), op, arg); });
}
int SectorSize(sqlite3_file* f) { return Pass([&] { return RealOf(f)->pMethods->xSectorSize(RealOf(f)); }); }
int DeviceCharacteristics(sqlite3_file* f)
{
    return Pass([&] { return RealOf(f)->pMethods->xDeviceCharacteristics(RealOf(f)); });
}
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out)
{
    return Pass([&] { return RealOf(f)->pMethods->xShmMap(RealOf(f), region, size, extend, out); });
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags)
{
    return Pass([&] { return RealOf(f)->pMethods->xShmLock(RealOf(f), offset, n, flags); });
}
void ShmBarrier(sqlite3_file* f)
{
    RealOf(f)->pMethods->xShmBarrier(RealOf(f));
    watcher->Called();
}
int ShmUnmap(sqlite3_file* f, int deleteFlag)
{
    return Pass([&] { return RealOf(f)->pMethods->xShmUnmap(RealOf(f), deleteFlag); });
}
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out)
{
    return Pass([&] { return RealOf(f)->pMethods->xFetch(RealOf(f), offset, amount, out); });
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page)
{
    return Pass([&] { return RealOf(f)->pMethods->xUnfetch(RealOf(f), offset, page); });
}

const sqlite3_io_methods methods = {
    3, Close, Read, Write, Truncate, Sync, FileSize, Lock, Unlock, CheckReservedLock, FileControl, SectorSize,
    DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap, Fetch, Unfetch,
};

int Open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags)
{
    File* file = Of(f);
    file->name = name;
    const int rc = real->xOpen(real, name, file->Real(), flags, outFlags);
    // SQLite closes only a file whose methods are set.
    file->base.pMethods = rc == SQLITE_OK && file->Real()->pMethods ? &methods : nullptr;
    watcher->Called();
    return rc;
}

int Access(sqlite3_vfs*, const char* name, int flags, int* out)
{
    return Pass([&] { return real->xAccess(real, name, flags, out); });
}

} // namespace

SqliteFileLayer::SqliteFileLayer(Watcher& watching)
{
    if (watcher)
        throw std::runtime_error("SqliteFileLayer: another layer is in place");
    real = sqlite3_vfs_find(nullptr);
    if (!real || real->iVersion < 3)
        throw std::runtime_error("SqliteFileLayer: no default SQLite file layer that lets its system calls be replaced");
    realOpenDirectory = real->xGetSystemCall(real, "openDirectory");
    if (!realOpenDirectory ||
        real->xSetSystemCall(real, "openDirectory", reinterpret_cast<sqlite3_syscall_ptr>(OpenDirectory)) != SQLITE_OK)
        throw std::runtime_error("SqliteFileLayer: cannot watch the default layer's folder syncs");
    layer = *real;
    layer.zName = "watched";
    layer.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
    layer.xOpen = Open;
    layer.xDelete = Delete;
    layer.xAccess = Access;
    if (sqlite3_vfs_register(&layer, 1) != SQLITE_OK)
        throw std::runtime_error("SqliteFileLayer: cannot register the file layer");
    watcher = &watching;
}

SqliteFileLayer::~SqliteFileLayer()
{
    sqlite3_vfs_unregister(&layer);
    sqlite3_vfs_register(real, 1);
    real->xSetSystemCall(real, "openDirectory", realOpenDirectory);
    watcher = nullptr;
}
