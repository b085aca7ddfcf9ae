// Files in the application's own folders: documents (the save files), caches
// and temporary. Nothing else on disk is written by the game. Every path here
// is absolute: a relative one (a folder that is missing, joined with a file
// name) is never read, written, made or removed, since it would name a file
// in the current directory; a write to it fails with "No such file or
// directory", a read finds nothing.
#pragma once

#include <filesystem>
#include <optional>
#include <cstdint>
#include <string>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

struct Folders {
    fs::path documents;  // per-user data folder, or the one given at start; empty: none
    fs::path caches;
    fs::path temporary;
};

// Set once by the platform at start (and by tests). Creates missing folders
// (never a relative one).
void setFolders(const Folders& folders);
const Folders& folders();

// Writes `bytes` to `path` atomically: a temporary file in the same folder is
// written, flushed and synced, then renamed over the old file. On any failure
// the old file is left as it was, the temporary file is removed and false is
// returned, with the cause in `error` when one is given. The rename is made
// durable by a sync of the folder, unless `syncFolder` is false (a caller
// that writes a second file into the same folder at once syncs it then).
bool atomicWrite(const fs::path& path, const std::string& bytes, std::error_code* error = nullptr,
                 bool syncFolder = true);

// Makes the renames made in a folder so far durable. Best effort.
void syncFolder(const fs::path& folder);

// The whole content of a file, or nothing when it cannot be read.
std::optional<std::string> readFile(const fs::path& path);

// A read that never takes in more than `limit` bytes.
struct LimitedRead {
    enum class Status { Read, Missing, TooLarge, Unreadable };
    Status status = Status::Missing;
    std::string bytes;     // when Read
    std::error_code error;  // when Unreadable
};
LimitedRead readFileUpTo(const fs::path& path, std::uintmax_t limit);

// Makes `copy` a regular file holding what `path` holds now, replacing an older
// copy in one step (a second name for the file, or a synced copy where the
// file system has no such names or `path` is a symbolic link, renamed over
// `copy`). False when it could not; `copy` is then as it was. Nothing is left
// beside it, and nothing `path` or `copy` point at is written.
bool keepCopy(const fs::path& path, const fs::path& copy);

// Renames `path` to a free name beside it, `<stem>.<tag>-<UTC time>[-n]<extension>`,
// and gives that name; empty when the rename failed. Nothing is ever removed.
fs::path moveAside(const fs::path& path, const std::string& tag);
// The same name, but a regular file stays in its place too (the name is a
// second name of it, or a copy; see keepCopy), so that it can be replaced in
// one step afterwards; anything else (a folder, a special file) is renamed.
fs::path copyAside(const fs::path& path, const std::string& tag);

// The advisory lock that keeps one game at a time on a documents folder: an
// exclusive lock on the file "wrackholm.lock" in it, held until unlocked or
// until the process ends in any way (the system then releases it, so a killed
// game never leaves it stuck).
enum class FolderLock {
    Held,         // this process holds it
    InUse,        // another process holds it
    Unavailable,  // no lock file could be opened (a folder that cannot be written)
};
inline constexpr const char* kLockFileName = "wrackholm.lock";
FolderLock lockDocumentsFolder();
void unlockDocumentsFolder();
bool documentsFolderLocked();

// Removes a file. True when the file is gone afterwards (also when it was never
// there); false when it exists and could not be removed.
bool removeFile(const fs::path& path);

}  // namespace engine
