// Laying out a text: lines, directions and fonts.
//
// A text is cut into paragraphs at its line feeds. Each paragraph gets its
// direction from its first strong letter (a paragraph without one takes the
// text's), and its characters their embedding levels, from the Unicode
// bidirectional algorithm (FriBidi). Every character is drawn with the
// chosen font when that font has it, else with the first fallback font that
// does, so a Latin name in an Arabic text or a Japanese sentence in a serif
// font never shows as empty boxes. Lines break only where the Unicode line
// breaking rules allow (libunibreak), greedily, measured by the shaped
// width of their runs, so that no line is wider than its box; a word wider
// than the box on its own is split between characters. Korean is written
// with spaces between its words and breaks only at them (keep-all), not
// between the syllables of a word.
#pragma once

#include "engine/display.h"
#include "engine/fonts.h"

#include <functional>
#include <string>
#include <vector>

struct SDL_Surface;

namespace engine {

// A stretch of one line in one font, one direction and one script.
struct TextRun {
    std::string text;  // in logical order (shaping puts right-to-left runs in drawing order)
    FontFace face;
    bool rightToLeft = false;
    std::string script;  // ISO 15924 tag, such as "Latn" or "Arab"
    double x = 0;        // from the line's left edge
    double width = 0;    // shaped width
};

struct TextLine {
    std::vector<TextRun> runs;  // left to right as drawn
    double width = 0;           // trailing spaces not counted
    bool rightToLeft = false;   // the direction of its paragraph
    std::string text;           // the line's characters in logical order, trailing spaces dropped
};

struct TextLayout {
    std::vector<TextLine> lines;
    double width = 0;   // the widest line
    double height = 0;  // from the first line's top to the last line's bottom
    double lineHeight = 0;
    double ascent = 0;  // the first baseline below the top
    int size = 0;       // point size
    bool rightToLeft = false;  // the text's own direction
    bool splitWords = false;   // a word wider than the box was split between characters
};

// Lays out a text of a font name ("Georgia.ttf", "GeorgiaBold.ttf",
// "native.systemFont") at a size; a wrap width of 0 keeps each paragraph on
// one line.
TextLayout layoutText(const std::string& font, double size, const std::string& text, double wrapWidth);

// The lines drawn white on a transparent surface as wide as the box (or the
// widest line, if wider), each placed by the alignment. Null for no lines.
// The caller frees the surface.
SDL_Surface* renderTextLayout(const TextLayout& layout, TextAlign align, double boxWidth);

// The language texts are written in, as a BCP 47 tag ("ja", "ko",
// "zh-Hans", "zh-Hant", "en"...), asked at every layout. It picks the
// Japanese, Korean, Simplified or Traditional Chinese face of the CJK fonts
// (the same characters are drawn differently in each) and tailors the line
// breaks. No source: untailored, Japanese faces.
void setTextLanguage(std::function<std::string()> source);

// The font a font name stands for, and the fonts that stand in for the
// characters it lacks, in the order they are tried, for a language.
FontFace primaryFace(const std::string& font);
std::vector<FontFace> fallbackFaces(bool bold, const std::string& language = "");

// True when the face has a glyph for every character of the text that is
// drawn (spaces and controls aside).
bool faceHasGlyphs(const FontFace& face, const std::string& text);

}  // namespace engine
