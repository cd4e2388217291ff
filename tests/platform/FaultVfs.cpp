// The fault-injecting VFS: every file method forwards to the default VFS's file, except that
// write points fail by the armed plan.
#include "FaultVfs.h"

#include <sqlite3.h>

#include <cstring>

namespace fault_vfs {
namespace {

// Wraps SQLite's default VFS so that chosen writes, truncates, syncs and deletes return errors
// while other calls pass through. Register copies the default VFS and replaces open and delete;
// Open then gives each file the kMethods table, whose functions reach the wrapped file through
// Real. One global State holds the plan and the counters, so points are numbered across all files
// and connections on this VFS. It has no lock, so arming, file work and reading the counters must
// not overlap between threads.
struct State {
    Plan plan;
    int points = 0;
    int failed = 0;
    int syncs = 0;
};
State g_state;
sqlite3_vfs* g_base = nullptr;
sqlite3_vfs g_vfs;

struct FaultFile {
    sqlite3_file base;      // must come first: SQLite sees this struct as a sqlite3_file
    sqlite3_file* real;     // the default VFS's file, allocated right after this struct
};

sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<FaultFile*>(f)->real; }

// True when this write point must fail.
bool Fails() {
    // Without a point to fail, nothing is counted either, so writePoints() stays 0.
    if (g_state.plan.failAt <= 0) return false;
    ++g_state.points;
    // With failAt 3, points 1 and 2 pass and 3 fails; 4 and later fail only when the plan is
    // sticky.
    const bool fail = g_state.points == g_state.plan.failAt ||
                      (g_state.plan.sticky && g_state.points > g_state.plan.failAt);
    if (fail) ++g_state.failed;
    return fail;
}

int Close(sqlite3_file* f) {
    sqlite3_file* r = Real(f);
    const int rc = r->pMethods ? r->pMethods->xClose(r) : SQLITE_OK;
    return rc;
}
int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 o) { return Real(f)->pMethods->xRead(Real(f), p, n, o); }
int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
    // Returns before forwarding, so a failed write leaves no bytes behind, not even part of them.
    if (Fails()) return g_state.plan.errorCode;
    return Real(f)->pMethods->xWrite(Real(f), p, n, o);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    if (Fails()) return g_state.plan.errorCode;
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    // Counted even when disarmed or about to fail, unlike the write points.
    ++g_state.syncs;
    // A full disk shows up at a sync as an fsync I/O error; other codes are returned as they are.
    if (Fails()) return g_state.plan.errorCode == SQLITE_FULL ? SQLITE_IOERR_FSYNC : g_state.plan.errorCode;
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* s) { return Real(f)->pMethods->xFileSize(Real(f), s); }
int Lock(sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); }
int Unlock(sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); }
int CheckReservedLock(sqlite3_file* f, int* r) { return Real(f)->pMethods->xCheckReservedLock(Real(f), r); }
int FileControl(sqlite3_file* f, int op, void* a) { return Real(f)->pMethods->xFileControl(Real(f), op, a); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int pg, int sz, int ext, void volatile** pp) {
    return Real(f)->pMethods->xShmMap(Real(f), pg, sz, ext, pp);
}
int ShmLock(sqlite3_file* f, int o, int n, int fl) { return Real(f)->pMethods->xShmLock(Real(f), o, n, fl); }
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int d) { return Real(f)->pMethods->xShmUnmap(Real(f), d); }
// No memory-mapped reads, so every page goes through Read.
int Fetch(sqlite3_file*, sqlite3_int64, int, void** pp) {
    *pp = nullptr;
    // OK with a null page tells SQLite that nothing is mapped, and it falls back to xRead.
    return SQLITE_OK;
}
int Unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

// Filled by position, so the order must follow sqlite3_io_methods. Version 3 announces the
// shared-memory calls, which write-ahead logging uses, and Fetch and Unfetch.
const sqlite3_io_methods kMethods = {
    3,        Close,      Read,   Write,    Truncate, Sync,    FileSize,
    Lock,     Unlock,     CheckReservedLock, FileControl, SectorSize, DeviceCharacteristics,
    ShmMap,   ShmLock,    ShmBarrier, ShmUnmap, Fetch, Unfetch,
};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* ff = reinterpret_cast<FaultFile*>(f);
    ff->real = reinterpret_cast<sqlite3_file*>(ff + 1);
    // Zeroed so that a failed open which sets nothing leaves pMethods null, as the check below
    // needs.
    std::memset(ff->real, 0, static_cast<std::size_t>(g_base->szOsFile));
    f->pMethods = nullptr;
    // Read-only opens still go through, so existing data stays readable.
    if (g_state.plan.refuseOpenForWrite && (flags & SQLITE_OPEN_READWRITE)) return SQLITE_CANTOPEN;
    const int rc = g_base->xOpen(g_base, name, ff->real, flags, outFlags);
    // Depends on the methods, not on rc: SQLite calls xClose after a failed open if pMethods is
    // set, and the wrapped file then needs closing too.
    if (ff->real->pMethods) f->pMethods = &kMethods;
    return rc;
}

int Delete(sqlite3_vfs*, const char* name, int sync) {
    // The plan's errorCode is not used here; a failed delete has its own code.
    if (Fails()) return SQLITE_IOERR_DELETE;
    return g_base->xDelete(g_base, name, sync);
}

}  // namespace

void Register() {
    // A set g_base means already registered, so each test can call this.
    if (g_base) return;
    g_base = sqlite3_vfs_find(nullptr);
    g_vfs = *g_base;
    g_vfs.zName = kName;
    // SQLite allocates this many bytes per file: the wrapper first, then room for the default
    // VFS's own file, where Open places real.
    g_vfs.szOsFile = static_cast<int>(sizeof(FaultFile)) + g_base->szOsFile;
    g_vfs.xOpen = Open;
    g_vfs.xDelete = Delete;
    g_vfs.pNext = nullptr;
    // The 0 keeps the default VFS as default; only connections that name kName meet the faults.
    sqlite3_vfs_register(&g_vfs, 0);
}

// Replaces the counters along with the plan, so counting starts afresh.
void Arm(const Plan& plan) { g_state = State{plan, 0, 0, 0}; }
void Disarm() { g_state = State{}; }
int writePoints() { return g_state.points; }
int failures() { return g_state.failed; }
int syncs() { return g_state.syncs; }

}  // namespace fault_vfs
