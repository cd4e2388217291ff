// A SQLite VFS over the default one that fails chosen write points (writes, truncations and
// syncs of any file: database, log) with "disk full", an I/O error or a read-only disk.
#pragma once

namespace fault_vfs {

inline constexpr const char* kName = "orvane-faulty";

struct Plan {
    int failAt = 0;       // the write point (1-based, counted from Arm) that fails; 0: none
    int errorCode = 0;    // SQLITE_FULL, SQLITE_IOERR_WRITE, SQLITE_READONLY ...
    bool sticky = false;  // every later write point fails too (a disk that stays full)
    bool refuseOpenForWrite = false;  // opening any file for writing fails (a read-only disk)
};

// Registers the VFS once (not as the default).
void Register();
// Starts counting write points afresh under `plan`.
void Arm(const Plan& plan);
void Disarm();
// Write points seen since Arm, and how many of them failed.
int writePoints();
int failures();
// Syncs of any file since Arm (counted whatever the plan).
int syncs();

}  // namespace fault_vfs
