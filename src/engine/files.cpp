#include "engine/files.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace engine {

namespace {

Folders g_folders;
int g_lockFd = -1;  // the documents folder's lock file while it is held

std::error_code errnoCode(int fallback = EIO) {
    return std::error_code(errno ? errno : fallback, std::generic_category());
}

// Pushes the file's data to the disk before it is renamed into place, so that
// a crash never leaves the new name pointing at missing data.
bool syncFile(std::FILE* file) {
    if (std::fflush(file) != 0) return false;
#ifdef _WIN32
    return _commit(_fileno(file)) == 0;
#else
    return ::fsync(::fileno(file)) == 0;
#endif
}

// A name beside the target that no other write uses at the same time.
fs::path tempPathFor(const fs::path& path) {
    static std::atomic<unsigned> counter{0};
    std::ostringstream name;
    name << '.' << path.filename().string() << ".tmp-";
#ifdef _WIN32
    name << ::_getpid();
#else
    name << ::getpid();
#endif
    name << '-' << counter++;
    return path.parent_path() / name.str();
}

// Only absolute paths are the game's own. A relative one comes from a folder
// that is missing (no documents folder: "" / "table_steps.json") and would
// name a file in the current directory: nothing is read, written, made or
// removed there.
bool ownPath(const fs::path& path) { return path.is_absolute(); }

// A free name beside `path`: `<stem>.<tag>-<UTC time>[-n]<extension>`.
fs::path asideName(const fs::path& path, const std::string& tag) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
#ifdef _WIN32
    gmtime_s(&utc, &now);
#else
    gmtime_r(&now, &utc);
#endif
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const std::string stem = path.stem().string(), extension = path.extension().string();
    std::error_code ec;
    for (int n = 1; n < 1000; ++n) {
        std::string name = stem + "." + tag + "-" + stamp;
        if (n > 1) {
            name += '-';
            name += std::to_string(n);
        }
        const fs::path target = path.parent_path() / (name + extension);
        if (!fs::exists(fs::symlink_status(target, ec))) return target;
    }
    return {};
}

}  // namespace

// Makes the rename itself durable. Best effort: some file systems refuse.
void syncFolder(const fs::path& folder) {
#ifndef _WIN32
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
#else
    (void)folder;
#endif
}

void setFolders(const Folders& folders) {
    g_folders = folders;
    std::error_code ec;
    for (const fs::path* p : {&g_folders.documents, &g_folders.caches, &g_folders.temporary}) {
        if (ownPath(*p)) fs::create_directories(*p, ec);
    }
}

const Folders& folders() { return g_folders; }

bool atomicWrite(const fs::path& path, const std::string& bytes, std::error_code* error, bool sync) {
    std::error_code scratch;
    std::error_code& cause = error ? *error : scratch;
    cause.clear();
    auto fail = [&](int code) {
        cause = std::error_code(code, std::generic_category());
        return false;
    };
    if (path.empty() || !path.has_filename()) return fail(EINVAL);
    if (!ownPath(path)) return fail(ENOENT);  // no folder to write into
    std::error_code ec;
    // A folder in the target's place would be replaced by nothing sensible.
    if (fs::is_directory(path, ec)) return fail(EISDIR);

    const fs::path temp = tempPathFor(path);
    // "x": never reuse a file that happens to be there.
    errno = 0;
    std::FILE* file = std::fopen(temp.string().c_str(), "wbx");
    if (!file) {
        cause = errnoCode();
        return false;
    }
    // The bytes are all at hand: one write, not one a buffer's worth.
    std::setvbuf(file, nullptr, _IONBF, 0);

    // The first thing that went wrong is the cause (a full disk shows at the
    // write, the flush or the sync, whichever comes first).
    auto step = [&](bool ok) {
        if (!ok && !cause) cause = errnoCode();
        return ok;
    };
    errno = 0;
    bool ok = step(std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size());
    ok = step(syncFile(file)) && ok;
    ok = step(std::fclose(file) == 0) && ok;
    if (ok) {
        fs::rename(temp, path, ec);
        if (ec) cause = ec;
        ok = !ec;
    }
    if (!ok) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return false;
    }
    if (sync) syncFolder(path.parent_path());
    return true;
}

std::optional<std::string> readFile(const fs::path& path) {
    std::error_code ec;
    if (!ownPath(path) || !fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

LimitedRead readFileUpTo(const fs::path& path, std::uintmax_t limit) {
    LimitedRead r;
    if (!ownPath(path)) return r;  // Missing: no folder, no file
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (status.type() == fs::file_type::not_found) return r;  // Missing
    r.status = LimitedRead::Status::Unreadable;
    if (ec) {
        r.error = ec;
        return r;
    }
    if (!fs::is_regular_file(status)) {
        r.error = std::make_error_code(fs::is_directory(status) ? std::errc::is_a_directory
                                                                : std::errc::invalid_argument);
        return r;
    }
    const std::uintmax_t size = fs::file_size(path, ec);
    if (!ec && size > limit) {
        r.status = LimitedRead::Status::TooLarge;
        return r;
    }
    errno = 0;
    std::FILE* file = std::fopen(path.string().c_str(), "rb");
    if (!file) {
        r.error = errnoCode();
        return r;
    }
    // One byte past the limit tells a file that grew since it was measured.
    std::string bytes;
    char buffer[16384];
    bool failed = false;
    while (bytes.size() <= limit) {
        const size_t want = static_cast<size_t>(std::min<std::uintmax_t>(sizeof buffer, limit + 1 - bytes.size()));
        const size_t got = std::fread(buffer, 1, want, file);
        bytes.append(buffer, got);
        if (got < want) {
            failed = std::ferror(file) != 0;
            break;
        }
    }
    if (failed) r.error = errnoCode();
    std::fclose(file);
    if (failed) return r;
    if (bytes.size() > limit) {
        r.status = LimitedRead::Status::TooLarge;
        return r;
    }
    r.status = LimitedRead::Status::Read;
    r.bytes = std::move(bytes);
    return r;
}

bool keepCopy(const fs::path& path, const fs::path& copy) {
    std::error_code ec;
    if (!ownPath(path) || !ownPath(copy) || !fs::is_regular_file(path, ec)) return false;
#ifndef _WIN32
    // A second name for the file: no data is written, so this works on a full
    // disk too. The file itself is never written in place afterwards (every
    // save renames a new file over it), so the copy keeps what it holds now.
    // Only for a file of its own: a second name of a symbolic link would be
    // another link, not a copy of what it points at.
    struct stat file{}, old{};
    if (::lstat(path.c_str(), &file) == 0 && S_ISREG(file.st_mode)) {
        // Already one file under both names (a save that stopped between
        // keeping the copy and writing the new table): nothing to do, and no
        // second name to make, which a rename onto the same file would leave.
        if (::lstat(copy.c_str(), &old) == 0 && old.st_dev == file.st_dev && old.st_ino == file.st_ino) return true;
        const fs::path temp = tempPathFor(copy);
        if (::link(path.c_str(), temp.c_str()) == 0) {
            fs::rename(temp, copy, ec);
            // A rename between two names of one file does nothing; the
            // temporary name goes in every case.
            std::error_code ignored;
            fs::remove(temp, ignored);
            if (ec) return false;
            syncFolder(copy.parent_path());
            return true;
        }
    }
#endif
    const std::optional<std::string> bytes = readFile(path);
    return bytes && atomicWrite(copy, *bytes);
}

fs::path moveAside(const fs::path& path, const std::string& tag) {
    if (!ownPath(path)) return {};
    const fs::path target = asideName(path, tag);
    if (target.empty()) return {};
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) return {};
    syncFolder(path.parent_path());
    return target;
}

fs::path copyAside(const fs::path& path, const std::string& tag) {
    std::error_code ec;
    if (!fs::is_regular_file(fs::status(path, ec))) return moveAside(path, tag);
    const fs::path target = asideName(path, tag);
    if (target.empty() || !keepCopy(path, target)) return {};
    return target;
}

FolderLock lockDocumentsFolder() {
    if (g_lockFd >= 0) return FolderLock::Held;
    if (!ownPath(g_folders.documents)) return FolderLock::Unavailable;  // no documents folder
#ifdef _WIN32
    // Windows builds share no folder between two games; nothing to lock.
    g_lockFd = 0;
    return FolderLock::Held;
#else
    const fs::path path = g_folders.documents / kLockFileName;
    // Close-on-exec: a program the game starts (a browser for a link) must not
    // keep the lock after the game has ended.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);  // a folder that cannot be written
    if (fd < 0) return FolderLock::Unavailable;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int code = errno;
        ::close(fd);
        return code == EWOULDBLOCK ? FolderLock::InUse : FolderLock::Unavailable;
    }
    g_lockFd = fd;
    return FolderLock::Held;
#endif
}

void unlockDocumentsFolder() {
#ifndef _WIN32
    if (g_lockFd >= 0) ::close(g_lockFd);  // closing releases the lock
#endif
    g_lockFd = -1;
}

bool documentsFolderLocked() { return g_lockFd >= 0; }

bool removeFile(const fs::path& path) {
    if (!ownPath(path)) return true;  // no folder: nothing of the game's is there
    std::error_code ec;
    fs::remove(path, ec);
    std::error_code statusError;
    const fs::file_status status = fs::symlink_status(path, statusError);
    if (status.type() == fs::file_type::not_found) return true;
    return false;
}

}  // namespace engine
