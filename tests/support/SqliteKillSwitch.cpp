/*
 * Slips a thin layer between SQLite and its default file layer, so that the process can die at a
 * chosen file change. SQLite calls Open and Delete through the registered layer, and an opened
 * file then calls the wrappers in the methods table, which hand the work to the real file stored
 * right behind ours. Write, Truncate and Delete first pass through Change, which counts them and
 * decides whether to stop; the other wrappers only forward. The counter and settings are plain
 * globals shared by the whole process, and Install must set them before a connection opens.
 */
#include "support/SqliteKillSwitch.h"

#include <csignal>
#include <sqlite3.h>
#include <stdexcept>

namespace {

sqlite3_vfs* real = nullptr;
// Static because SQLite keeps the pointer given at registration and does not copy the structure.
sqlite3_vfs layer;
int killAt = 0;
bool halfway = false;
int changes = 0;

// Our file: the methods below, with the real layer's file right behind it.
struct File {
    // Must stay the first member: SQLite knows the file as a sqlite3_file pointer, and RealOf
    // casts that same address back to File.
    sqlite3_file base;
    sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

sqlite3_file* RealOf(sqlite3_file* file) { return reinterpret_cast<File*>(file)->Real(); }

// True when this change is the one to stop at (halfway asked for).
bool Change()
{
    // The count rises before it is compared, so the first change is number 1 and a killAt of 0
    // never matches. With killAt 3, two changes pass and the third stops.
    if (++changes != killAt)
        return false;
    if (!halfway)
        raise(SIGKILL);
    // Reached only in halfway mode. Write then does half its work before the kill, while Truncate
    // and Delete, which have no halfway state, kill before acting.
    return true;
}

int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset)
{
    sqlite3_file* file = RealOf(f);
    if (Change()) {
        // Writes the first half at the same offset, so 4096 bytes leave 2048 new ones followed by
        // whatever the file held there before. An odd amount rounds down.
        file->pMethods->xWrite(file, data, amount / 2, offset);
        raise(SIGKILL);
    }
    return file->pMethods->xWrite(file, data, amount, offset);
}

int Truncate(sqlite3_file* f, sqlite3_int64 size)
{
    if (Change())
        raise(SIGKILL);
    return RealOf(f)->pMethods->xTruncate(RealOf(f), size);
}

int Delete(sqlite3_vfs*, const char* name, int syncDir)
{
    if (Change())
        raise(SIGKILL);
    return real->xDelete(real, name, syncDir);
}

// The rest pass straight through.
int Close(sqlite3_file* f) { return RealOf(f)->pMethods->xClose(RealOf(f)); }
int Read(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset)
{
    return RealOf(f)->pMethods->xRead(RealOf(f), data, amount, offset);
}
int Sync(sqlite3_file* f, int flags) { return RealOf(f)->pMethods->xSync(RealOf(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return RealOf(f)->pMethods->xFileSize(RealOf(f), size); }
int Lock(sqlite3_file* f, int level) { return RealOf(f)->pMethods->xLock(RealOf(f), level); }
int Unlock(sqlite3_file* f, int level) { return RealOf(f)->pMethods->xUnlock(RealOf(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return RealOf(f)->pMethods->xCheckReservedLock(RealOf(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return RealOf(f)->pMethods->xFileControl(RealOf(f), op, arg); }
int SectorSize(sqlite3_file* f) { return RealOf(f)->pMethods->xSectorSize(RealOf(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return RealOf(f)->pMethods->xDeviceCharacteristics(RealOf(f)); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out)
{
    return RealOf(f)->pMethods->xShmMap(RealOf(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return RealOf(f)->pMethods->xShmLock(RealOf(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { RealOf(f)->pMethods->xShmBarrier(RealOf(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return RealOf(f)->pMethods->xShmUnmap(RealOf(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out)
{
    return RealOf(f)->pMethods->xFetch(RealOf(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) { return RealOf(f)->pMethods->xUnfetch(RealOf(f), offset, page); }

// The 3 is the version of the method table, which tells SQLite that the entries up to Fetch and
// Unfetch are present.
const sqlite3_io_methods methods = {
    3, Close, Read, Write, Truncate, Sync, FileSize, Lock, Unlock, CheckReservedLock, FileControl, SectorSize,
    DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap, Fetch, Unfetch,
};

int Open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags)
{
    File* file = reinterpret_cast<File*>(f);
    const int rc = real->xOpen(real, name, file->Real(), flags, outFlags);
    // SQLite closes only a file whose methods are set.
    file->base.pMethods = rc == SQLITE_OK && file->Real()->pMethods ? &methods : nullptr;
    return rc;
}

} // namespace

void SqliteKillSwitch::Install(int stopAt, bool stopHalfway)
{
    killAt = stopAt;
    halfway = stopHalfway;
    changes = 0;
    real = sqlite3_vfs_find(nullptr);
    if (!real || real->iVersion < 1)
        throw std::runtime_error("SqliteKillSwitch: no default SQLite file layer");
    // The copy keeps the real layer's other functions, such as those for random bytes and time, so
    // only the name, the file size, xOpen and xDelete need replacing.
    layer = *real;
    layer.zName = "kill-switch";
    // SQLite allocates this many bytes per open file. Without room for both structures the real
    // layer would write past the end of ours.
    layer.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
    layer.xOpen = Open;
    layer.xDelete = Delete;
    // The 1 makes this the default layer, so connections that name no layer use it.
    if (sqlite3_vfs_register(&layer, 1) != SQLITE_OK)
        throw std::runtime_error("SqliteKillSwitch: cannot register the file layer");
}

int SqliteKillSwitch::Changes()
{
    return changes;
}
