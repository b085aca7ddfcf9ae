// Picture sizes from file headers: PNG and JPEG read without decoding, every
// cut or broken header refused without reading past its bytes, and the
// picture cache falling back to decoding (or to a placeholder) when a header
// tells nothing.
#include "engine/picture_header.h"
#include "engine/renderer.h"
#include "game_fixture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <vector>

using namespace testing_support;
using engine::HeaderRead;

namespace {

using Bytes = std::vector<unsigned char>;

Bytes bytesOf(const fs::path& p) {
    std::string s = readFile(p);
    return Bytes(s.begin(), s.end());
}

void writeBytes(const fs::path& p, const Bytes& b) { writeFile(p, std::string(b.begin(), b.end())); }

// A small picture saved as PNG, JPEG or BMP: an odd size, so that width and
// height cannot be swapped unnoticed.
Bytes savedPicture(const fs::path& dir, const std::string& kind, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return {};
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 120, 40, 255));
    fs::path file = dir / ("made." + kind);
    int rc = kind == "png" ? IMG_SavePNG(s, file.string().c_str())
             : kind == "jpg" ? IMG_SaveJPG(s, file.string().c_str(), 80)
                             : SDL_SaveBMP(s, file.string().c_str());
    SDL_FreeSurface(s);
    return rc == 0 ? bytesOf(file) : Bytes{};
}

// The header read from exactly these bytes, in a buffer of their length (so
// that a read past them is a read past the allocation).
HeaderRead readFrom(const Bytes& b, int& w, int& h) {
    auto copy = std::make_unique<unsigned char[]>(b.size() + 1);
    std::copy(b.begin(), b.end(), copy.get());
    return engine::pictureSizeFromHeader(b.empty() ? nullptr : copy.get(), b.size(), w, h);
}

// Big-endian 16-bit length of the JPEG segment starting at `at` (its marker).
void setSegmentLength(Bytes& b, size_t at, unsigned length) {
    b[at + 2] = static_cast<unsigned char>(length >> 8);
    b[at + 3] = static_cast<unsigned char>(length & 255);
}

size_t findMarker(const Bytes& b, unsigned char marker) {
    for (size_t i = 2; i + 1 < b.size(); ++i)
        if (b[i] == 0xFF && b[i + 1] == marker) return i;
    return b.size();
}

class PictureHeader : public GameTest {};

TEST_F(PictureHeader, PngAndJpegSizesComeFromTheHeaderAndEveryCutPrefixAsksForMore) {
    for (const char* kind : {"png", "jpg"}) {
        SCOPED_TRACE(kind);
        Bytes file = savedPicture(dir.path, kind, 37, 21);
        ASSERT_FALSE(file.empty());
        int w = 0, h = 0;
        ASSERT_EQ(readFrom(file, w, h), HeaderRead::Size);
        EXPECT_EQ(w, 37);
        EXPECT_EQ(h, 21);
        // Each prefix either holds the size (the right one) or asks for more.
        size_t firstWithSize = 0;
        for (size_t n = 0; n < file.size(); ++n) {
            int pw = -1, ph = -1;
            HeaderRead r = readFrom(Bytes(file.begin(), file.begin() + n), pw, ph);
            if (r == HeaderRead::Size) {
                if (!firstWithSize) firstWithSize = n;
                ASSERT_EQ(pw, 37) << n;
                ASSERT_EQ(ph, 21) << n;
            } else {
                ASSERT_EQ(r, HeaderRead::NeedMore) << "prefix of " << n << " bytes";
                ASSERT_EQ(firstWithSize, 0u) << "a longer prefix held the size, a shorter one " << n << " not";
            }
        }
        EXPECT_GT(firstWithSize, 0u);
        EXPECT_LT(firstWithSize, file.size() / 2 + 64) << "the size lies in the header, not the pixels";
    }
}

TEST_F(PictureHeader, MalformedHeadersTellNoSize) {
    Bytes png = savedPicture(dir.path, "png", 37, 21), jpg = savedPicture(dir.path, "jpg", 37, 21);
    ASSERT_FALSE(png.empty());
    ASSERT_FALSE(jpg.empty());
    size_t sof = findMarker(jpg, 0xC0), app = 2;
    ASSERT_LT(sof, jpg.size());
    struct Case {
        const char* what;
        Bytes bytes;
        HeaderRead expected;
    };
    auto changed = [](Bytes b, size_t at, std::initializer_list<unsigned char> with) {
        std::copy(with.begin(), with.end(), b.begin() + static_cast<long>(at));
        return b;
    };
    Bytes shortSegment = jpg, hugeSegment = jpg;
    setSegmentLength(shortSegment, app, 1);
    setSegmentLength(hugeSegment, app, 0xFFFF);  // runs past the end of the file
    std::vector<Case> cases = {
        {"no bytes", {}, HeaderRead::NeedMore},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, HeaderRead::Unknown},
        {"png: IHDR length not 13", changed(png, 8, {0, 0, 0, 14}), HeaderRead::Unknown},
        {"png: first chunk not IHDR", changed(png, 12, {'I', 'D', 'A', 'T'}), HeaderRead::Unknown},
        {"png: zero width", changed(png, 16, {0, 0, 0, 0}), HeaderRead::Unknown},
        {"png: width beyond 2^31 - 1", changed(png, 16, {0x80, 0, 0, 0}), HeaderRead::Unknown},
        {"png: signature broken", changed(png, 1, {'Q'}), HeaderRead::Unknown},
        {"jpeg: segment length below 2", shortSegment, HeaderRead::Unknown},
        {"jpeg: segment running past the end", hugeSegment, HeaderRead::NeedMore},
        {"jpeg: no marker where one must be", changed(jpg, app, {0x12}), HeaderRead::Unknown},
        {"jpeg: scan before any frame", changed(jpg, app, {0xFF, 0xDA}), HeaderRead::Unknown},
        {"jpeg: end of image before any frame", changed(jpg, app, {0xFF, 0xD9}), HeaderRead::Unknown},
        {"jpeg: frame height 0 (given later)", changed(jpg, sof + 5, {0, 0}), HeaderRead::Unknown},
        {"jpeg: frame segment too short", changed(jpg, sof + 2, {0, 5}), HeaderRead::Unknown},
        {"bmp", savedPicture(dir.path, "bmp", 37, 21), HeaderRead::Unknown},
    };
    for (const Case& c : cases) {
        int w = -1, h = -1;
        EXPECT_EQ(readFrom(c.bytes, w, h), c.expected) << c.what;
        EXPECT_EQ(w, -1) << c.what << ": no size on failure";
    }
}

// A JPEG whose metadata pushes its frame header far into the file, and the
// cache's answers for files whose header tells nothing: decoded when they
// decode, missing when they do not.
TEST_F(PictureHeader, FilesReadPastLongMetadataAndFallBackToDecoding) {
    Bytes jpg = savedPicture(dir.path, "jpg", 37, 21);
    ASSERT_FALSE(jpg.empty());
    Bytes padded(jpg.begin(), jpg.begin() + 2);
    for (int k = 0; k < 3; ++k) {  // three comment segments of 60000 bytes
        padded.insert(padded.end(), {0xFF, 0xFE, 0, 0});
        setSegmentLength(padded, padded.size() - 4, 60002);
        padded.insert(padded.end(), 60000, 'x');
    }
    padded.insert(padded.end(), jpg.begin() + 2, jpg.end());

    fs::path assets = dir.path / "assets";
    Bytes png = savedPicture(dir.path, "png", 37, 21);
    writeBytes(assets / "padded.jpg", padded);
    writeBytes(assets / "plain.png", png);
    writeBytes(assets / "cut-in-header.png", Bytes(png.begin(), png.begin() + 20));
    writeBytes(assets / "picture.bmp", savedPicture(dir.path, "bmp", 37, 21));
    writeBytes(assets / "not-a-picture.png", {'n', 'o', 'p', 'e'});
    writeBytes(assets / "empty.jpg", {});

    struct Case {
        const char* file;
        bool headerSize, found;
    } cases[] = {
        {"padded.jpg", true, true},          {"plain.png", true, true},
        {"cut-in-header.png", false, false}, {"picture.bmp", false, true},
        {"not-a-picture.png", false, false}, {"empty.jpg", false, false},
        {"no-such-file.png", false, false},
    };
    fs::path before = engine::assetRoot();
    engine::setAssetRoot(assets);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        int w = -1, h = -1;
        EXPECT_EQ(engine::readPictureHeaderSize(assets / c.file, w, h), c.headerSize);
        if (c.headerSize) {
            EXPECT_EQ(std::make_pair(w, h), std::make_pair(37, 21));
        }
        double dw = -1, dh = -1;
        EXPECT_EQ(engine::imageSize(c.file, dw, dh), c.found);
        if (c.found) {
            EXPECT_EQ(std::make_pair(dw, dh), std::make_pair(37.0, 21.0));
        }
        EXPECT_EQ(engine::pictureHeld(c.file), c.found && !c.headerSize) << "only a decoded fallback holds pixels";
    }
    engine::setAssetRoot(before);
}

// A picture whose header reads but whose pixels are cut off draws as a
// placeholder, once it is found not to decode, and is not tried again.
TEST_F(PictureHeader, APictureWhosePixelsDoNotDecodeDrawsAsMissing) {
    Bytes png = savedPicture(dir.path, "png", 37, 21);
    ASSERT_GT(png.size(), 40u);
    options.assets = dir.path / "assets";
    writeBytes(options.assets / "images/cut.png", Bytes(png.begin(), png.begin() + 40));
    start();
    double w = 0, h = 0;
    ASSERT_TRUE(engine::imageSize("images/cut.png", w, h));
    EXPECT_EQ(w, 37);
    auto img = engine::newImage(&engine::stage(), "images/cut.png", 100, 100);
    ASSERT_EQ(script({"shot " + (dir.path / "shot.png").string()}).exitCode, 0);
    EXPECT_FALSE(engine::pictureHeld("images/cut.png"));
    EXPECT_FALSE(engine::imageSize("images/cut.png", w, h)) << "known as missing from then on";
    img->removeSelf();
}

}  // namespace
