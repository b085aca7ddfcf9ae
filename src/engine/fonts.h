// The open fonts.
//
// Every font the game draws or measures with is opened here and owned here.
// A few recently used fonts stay open (trying many sizes of a text does not
// keep every size open), and all of them are closed at shutdown, before the
// font library itself is shut down.
#pragma once

#include <memory>
#include <string>

struct _TTF_Font;

namespace engine {

// A font file and the face in it (collections such as Noto CJK hold several).
struct FontFace {
    std::string file;
    int index = 0;
    bool operator==(const FontFace& o) const { return file == o.file && index == o.index; }
};

// An open font. Holding one keeps it open even when the cache lets it go;
// hold it only while measuring or drawing.
using FontRef = std::shared_ptr<_TTF_Font>;

// The face at a point size; null when the file cannot be opened.
FontRef openFont(const FontFace& face, int size);

// How many fonts the cache keeps open at most.
constexpr int kOpenFontLimit = 12;
// Fonts open now (in the cache or still held).
int openFontCount();

// Whether the font library is started (by the first font opened).
bool fontLibraryStarted();

// Whether the text libraries have been read in (by the first text laid out;
// they stay for the run).
bool textLibrariesReadIn();

// The family name a face gives itself ("Noto Serif CJK JP"); empty when unknown.
std::string fontFamilyName(const FontRef& font);

// Closes every font and shuts the font library down (at shutdown).
void closeAllFonts();

}  // namespace engine
