// Files in the application's own folders: documents (the save files), caches
// and temporary. Nothing else on disk is written by the game.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

namespace fs = std::filesystem;

struct Folders {
    fs::path documents;  // per-user data folder, or the one given at start
    fs::path caches;
    fs::path temporary;
};

// Set once by the platform at start (and by tests). Creates missing folders.
void setFolders(const Folders& folders);
const Folders& folders();

// Writes `bytes` to `path` atomically: a temporary file in the same folder is
// written, flushed and synced, then renamed over the old file. On any failure
// the old file is left as it was, the temporary file is removed and false is
// returned.
bool atomicWrite(const fs::path& path, const std::string& bytes);

// The whole content of a file, or nothing when it cannot be read.
std::optional<std::string> readFile(const fs::path& path);

// Removes a file. True when the file is gone afterwards (also when it was never
// there); false when it exists and could not be removed.
bool removeFile(const fs::path& path);

}  // namespace engine
