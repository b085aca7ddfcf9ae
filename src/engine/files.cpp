#include "engine/files.h"

#include <atomic>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace engine {

namespace {

Folders g_folders;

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

}  // namespace

void setFolders(const Folders& folders) {
    g_folders = folders;
    std::error_code ec;
    for (const fs::path* p : {&g_folders.documents, &g_folders.caches, &g_folders.temporary}) {
        if (!p->empty()) fs::create_directories(*p, ec);
    }
}

const Folders& folders() { return g_folders; }

bool atomicWrite(const fs::path& path, const std::string& bytes) {
    if (path.empty() || !path.has_filename()) return false;
    std::error_code ec;
    // A folder in the target's place would be replaced by nothing sensible.
    if (fs::is_directory(path, ec)) return false;

    const fs::path temp = tempPathFor(path);
    // "x": never reuse a file that happens to be there.
    std::FILE* file = std::fopen(temp.string().c_str(), "wbx");
    if (!file) return false;

    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    ok = syncFile(file) && ok;
    ok = (std::fclose(file) == 0) && ok;
    if (ok) {
        fs::rename(temp, path, ec);
        ok = !ec;
    }
    if (!ok) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return false;
    }
    syncFolder(path.parent_path());
    return true;
}

std::optional<std::string> readFile(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

bool removeFile(const fs::path& path) {
    std::error_code ec;
    fs::remove(path, ec);
    std::error_code statusError;
    const fs::file_status status = fs::symlink_status(path, statusError);
    if (status.type() == fs::file_type::not_found) return true;
    return false;
}

}  // namespace engine
