// Picture sizes read from a file's header (PNG's IHDR chunk, a JPEG's start
// of frame), without decoding its pixels.
#pragma once

#include <cstddef>
#include <filesystem>

namespace engine {

enum class HeaderRead {
    Size,      // the size was found
    NeedMore,  // the bytes end before the size: a longer prefix may hold it
    Unknown,   // not a PNG or JPEG, or a malformed header
};

// Reads the size from the first `n` bytes of a file. Never reads past them.
HeaderRead pictureSizeFromHeader(const unsigned char* data, size_t n, int& w, int& h);

// The size from the file's header; false when the file cannot be read or its
// header gives no size (the caller then decodes the file to know).
bool readPictureHeaderSize(const std::filesystem::path& file, int& w, int& h);

}  // namespace engine
