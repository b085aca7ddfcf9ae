#include "engine/picture_header.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace engine {

namespace {

const unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

uint32_t bigEndian32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
unsigned bigEndian16(const unsigned char* p) { return (unsigned(p[0]) << 8) | unsigned(p[1]); }

// The signature, then the IHDR chunk, which must come first: its length
// (13), its type, then width and height.
HeaderRead pngSize(const unsigned char* data, size_t n, int& w, int& h) {
    if (n < 24) return HeaderRead::NeedMore;
    if (bigEndian32(data + 8) != 13 || std::memcmp(data + 12, "IHDR", 4) != 0) return HeaderRead::Unknown;
    uint32_t width = bigEndian32(data + 16), height = bigEndian32(data + 20);
    if (width == 0 || height == 0 || width > 0x7FFFFFFFu || height > 0x7FFFFFFFu) return HeaderRead::Unknown;
    w = static_cast<int>(width);
    h = static_cast<int>(height);
    return HeaderRead::Size;
}

// Marker segments after the start of image, up to the first start of frame
// (any of C0-CF but the tables C4, C8 and CC), which holds precision,
// height and width.
HeaderRead jpegSize(const unsigned char* data, size_t n, int& w, int& h) {
    size_t pos = 2;
    for (;;) {
        if (pos >= n) return HeaderRead::NeedMore;
        if (data[pos] != 0xFF) return HeaderRead::Unknown;
        while (pos < n && data[pos] == 0xFF) ++pos;  // fill bytes
        if (pos >= n) return HeaderRead::NeedMore;
        unsigned marker = data[pos++];
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length follows
        if (marker == 0x00 || marker == 0xD8 || marker == 0xD9 || marker == 0xDA) return HeaderRead::Unknown;
        if (n - pos < 2) return HeaderRead::NeedMore;
        unsigned length = bigEndian16(data + pos);
        if (length < 2) return HeaderRead::Unknown;
        bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (length < 8) return HeaderRead::Unknown;
            if (n - pos < 7) return HeaderRead::NeedMore;
            unsigned height = bigEndian16(data + pos + 3), width = bigEndian16(data + pos + 5);
            if (width == 0 || height == 0) return HeaderRead::Unknown;  // height given later: decode to know
            w = static_cast<int>(width);
            h = static_cast<int>(height);
            return HeaderRead::Size;
        }
        pos += length;
    }
}

}  // namespace

HeaderRead pictureSizeFromHeader(const unsigned char* data, size_t n, int& w, int& h) {
    if (n == 0) return HeaderRead::NeedMore;
    if (!data) return HeaderRead::Unknown;
    if (n >= 2 && data[0] == 0xFF && data[1] == 0xD8) return jpegSize(data, n, w, h);
    if (n >= sizeof kPngSignature && std::memcmp(data, kPngSignature, sizeof kPngSignature) == 0)
        return pngSize(data, n, w, h);
    // Too short to tell, but what there is begins one of the two.
    size_t png = std::min(n, sizeof kPngSignature);
    if (n < sizeof kPngSignature && std::memcmp(data, kPngSignature, png) == 0) return HeaderRead::NeedMore;
    if (n == 1 && data[0] == 0xFF) return HeaderRead::NeedMore;
    return HeaderRead::Unknown;
}

bool readPictureHeaderSize(const std::filesystem::path& file, int& w, int& h) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    // Most headers lie in the first few kilobytes; a JPEG's metadata can push
    // its frame header further, so the prefix grows until the file ends.
    std::vector<unsigned char> bytes;
    size_t want = 4096;
    for (;;) {
        size_t had = bytes.size();
        bytes.resize(want);
        in.read(reinterpret_cast<char*>(bytes.data() + had), static_cast<std::streamsize>(want - had));
        bytes.resize(had + static_cast<size_t>(in.gcount()));
        HeaderRead r = pictureSizeFromHeader(bytes.data(), bytes.size(), w, h);
        if (r == HeaderRead::Size) return true;
        if (r == HeaderRead::Unknown || bytes.size() < want) return false;
        want *= 4;
    }
}

}  // namespace engine
