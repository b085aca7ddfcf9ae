/*
 * Turns UTF-8 text into lines of positioned runs, then paints those runs white onto a transparent
 * surface. layoutText builds a Layouter for the text: it decodes the string, cuts it into
 * paragraphs at '\n', gives each character a direction level, a font and a script, breaks lines by
 * measured width and puts each line's runs in visual order. renderTextLayout needs nothing but the
 * finished layout; it opens the fonts again by face and size. Measuring and drawing both go
 * through prepare(), so a run is shaped the same way each time. Both entry points load the text
 * libraries first, because the helpers call into them unchecked.
 */
#include "engine/text_layout.h"

#include "engine/renderer.h"
#include "engine/text_libraries.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <tuple>

namespace engine {

namespace fs = std::filesystem;

// ---------------------------------------------------------------- faces

namespace {

// Every caller runs after loadTextLibraries() succeeded: the public entry
// points below, or a font that is open.
const TextLibraries& lib() { return textLibraries(); }

// The error_code overload reports an unreadable path as false instead of throwing.
bool fileExists(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// "native.systemFont" does not say "Bold", but primaryFace gives it a bold file, so its fallbacks
// must be bold as well.
bool isBold(const std::string& font) {
    return font.find("Bold") != std::string::npos || font == "native.systemFont";
}

// The folder names end in '/' because existing() and primaryFace join them to a file name by plain
// concatenation.
const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/";
const char* kNoto = "/usr/share/fonts/truetype/noto/";
const char* kNotoCjk = "/usr/share/fonts/opentype/noto/";

// Keeps the order of the list, which is the order of preference in faceFor. The index 0 is
// provisional for collections: fallbackFaces sets the face that suits the language.
std::vector<FontFace> existing(std::initializer_list<std::pair<const char*, const char*>> files) {
    std::vector<FontFace> out;
    for (auto& [dir, name] : files) {
        std::string p = std::string(dir) + name;
        if (fileExists(p)) out.push_back({p, 0});
    }
    return out;
}

}  // namespace

// The DejaVu paths are returned without a check that the file is there. A font that does not open
// is passed over later, since provides() answers false for null.
FontFace primaryFace(const std::string& font) {
    if (font == "native.systemFont" || font == "native.systemFontBold")
        return {std::string(kDejaVu) + "DejaVuSans-Bold.ttf", 0};
    // The game's own fonts, when the asset folder has them.
    bool safe = !font.empty() && font[0] != '/' && font.find("..") == std::string::npos;
    // Joining a path with an absolute one drops the left side, so a name starting with '/' would
    // leave the asset folder, and ".." could climb out of it. Such names fall through to the serif
    // face below.
    if (safe) {
        for (fs::path p : {assetRoot() / font, assetRoot() / "fonts" / font})
            if (fileExists(p)) return {p.string(), 0};
    }
    return {std::string(kDejaVu) + (isBold(font) ? "DejaVuSerif-Bold.ttf" : "DejaVuSerif.ttf"), 0};
}

namespace {

// Holds a function rather than a string: it is asked again at each layoutText, so a change of
// language shows in the next layout without another call to setTextLanguage.
std::function<std::string()>& languageSource() {
    static std::function<std::string()> source;
    return source;
}

// With no source set the language is "", which gives the Japanese face in cjkRegion and no
// language tailoring in the line breaker.
std::string currentLanguage() { return languageSource() ? languageSource()() : std::string(); }

// The region mark that ends the family name of a CJK collection's face for
// a language ("Noto Sans CJK SC").
std::string cjkRegion(const std::string& language) {
    // Traditional Chinese is tested first because the plain "zh" test below would match "zh-Hant"
    // too. The space in " TC" makes the region a word of its own at the end of the family name.
    if (language.rfind("zh-Hant", 0) == 0 || language == "zh-TW" || language == "zh-HK") return " TC";
    if (language.rfind("zh", 0) == 0) return " SC";
    if (language.rfind("ko", 0) == 0) return " KR";
    return " JP";
}

// The face of a collection whose family name ends with the region; the
// first face when none does.
int faceOfRegion(const std::string& file, const std::string& region) {
    // Kept for the whole run of the program, as finding a face may open every face of a large
    // collection.
    static std::map<std::pair<std::string, std::string>, int> found;
    auto key = std::make_pair(file, region);
    auto it = found.find(key);
    if (it != found.end()) return it->second;
    int index = 0;
    // Size 12 is arbitrary: the font is opened to read its face count and family names, which do
    // not depend on size.
    if (FontRef first = openFont({file, 0}, 12)) {
        long faces = lib().TTF_FontFaces(first.get());
        for (int i = 0; i < faces; ++i) {
            FontRef f = i == 0 ? first : openFont({file, i}, 12);
            const char* family = f ? lib().TTF_FontFaceFamilyName(f.get()) : nullptr;
            std::string name = family ? family : "";
            if (name.size() >= region.size() && name.compare(name.size() - region.size(), region.size(), region) == 0) {
                index = i;
                break;
            }
        }
    }
    // A failed search is remembered too: a file that did not open, or has no face for the region,
    // stays at face 0.
    found[key] = index;
    return index;
}

}  // namespace

void setTextLanguage(std::function<std::string()> source) { languageSource() = std::move(source); }

// The two lists are built on the first call, so font files installed later are not noticed. The
// language is applied to a copy on each call, and may therefore differ from one call to the next.
std::vector<FontFace> fallbackFaces(bool bold, const std::string& language) {
    static const std::vector<FontFace> regular = existing({
        {kDejaVu, "DejaVuSerif.ttf"},
        {kNoto, "NotoSerif-Regular.ttf"},
        {kNoto, "NotoNaskhArabic-Regular.ttf"},
        {kNoto, "NotoSansArabic-Regular.ttf"},
        {kNotoCjk, "NotoSansCJK-Regular.ttc"},
        {kNotoCjk, "NotoSerifCJK-Regular.ttc"},
        {kDejaVu, "DejaVuSans.ttf"},
        {kNoto, "NotoSans-Regular.ttf"},
        {kNoto, "NotoSansSymbols-Regular.ttf"},
        {kNoto, "NotoSansSymbols2-Regular.ttf"},
    });
    static const std::vector<FontFace> boldFaces = [] {
        auto list = existing({
            {kDejaVu, "DejaVuSerif-Bold.ttf"},
            {kNoto, "NotoSerif-Bold.ttf"},
            {kNoto, "NotoNaskhArabic-Bold.ttf"},
            {kNoto, "NotoSansArabic-Bold.ttf"},
            {kNotoCjk, "NotoSansCJK-Bold.ttc"},
            {kNotoCjk, "NotoSerifCJK-Bold.ttc"},
            {kDejaVu, "DejaVuSans-Bold.ttf"},
            {kNoto, "NotoSans-Bold.ttf"},
        });
        // A character no bold face has is drawn in a regular one.
        for (auto& f : regular) list.push_back(f);
        return list;
    }();
    // A copy, because the indexes set below depend on the language and must not stay in the static
    // lists.
    std::vector<FontFace> out = bold ? boldFaces : regular;
    const std::string region = cjkRegion(language);
    // Files other than ".ttc" collections keep index 0.
    for (auto& f : out)
        if (f.file.size() > 4 && f.file.compare(f.file.size() - 4, 4, ".ttc") == 0) f.index = faceOfRegion(f.file, region);
    return out;
}

// ---------------------------------------------------------------- characters

namespace {

// UTF-8 spends at least one byte on a character, so the byte count is room enough: "é" is two
// bytes and one character. The result is then cut to the number converted.
std::vector<FriBidiChar> toUtf32(const std::string& s) {
    std::vector<FriBidiChar> out(s.size() + 1);
    FriBidiStrIndex n = lib().fribidi_charset_to_unicode(FRIBIDI_CHAR_SET_UTF8, s.data(),
                                                         static_cast<FriBidiStrIndex>(s.size()), out.data());
    out.resize(static_cast<size_t>(std::max<FriBidiStrIndex>(0, n)));
    return out;
}

// A character takes at most four bytes in UTF-8; the extra byte is for the terminating zero.
std::string toUtf8(const FriBidiChar* s, size_t n) {
    if (n == 0) return {};
    std::string out(n * 4 + 1, '\0');
    FriBidiStrIndex bytes =
        lib().fribidi_unicode_to_charset(FRIBIDI_CHAR_SET_UTF8, s, static_cast<FriBidiStrIndex>(n), out.data());
    out.resize(static_cast<size_t>(std::max<FriBidiStrIndex>(0, bytes)));
    return out;
}

// Characters that need no glyph of their own: spaces, controls and marks
// that only steer direction or joining.
bool drawsNothing(FriBidiChar c) {
    FriBidiCharType t = lib().fribidi_get_bidi_type(c);
    return FRIBIDI_IS_EXPLICIT_OR_SEPARATOR_OR_BN_OR_WS(t) || FRIBIDI_IS_ISOLATE(t) || c < 0x20;
}

// A space between words (the no-break spaces are of another class).
bool isSpace(FriBidiChar c) { return FRIBIDI_IS_SPACE(lib().fribidi_get_bidi_type(c)); }

bool provides(TTF_Font* f, FriBidiChar c) { return f && lib().TTF_GlyphIsProvided32(f, c) != 0; }

// The script of a character, Common and Inherited ones included.
hb_script_t scriptOf(FriBidiChar c) { return lib().hb_unicode_script(lib().hb_unicode_funcs_get_default(), c); }

// The tag packs four letters into 32 bits, the first in the highest byte: 0x4C61746E gives "Latn".
std::string scriptTag(hb_script_t s) {
    hb_tag_t tag = lib().hb_script_to_iso15924_tag(s);
    char out[5] = {static_cast<char>(tag >> 24), static_cast<char>(tag >> 16), static_cast<char>(tag >> 8),
                   static_cast<char>(tag), 0};
    return out;
}

// These settings stay on the font, and one font serves runs of both directions and several
// scripts, so this must be called before each measuring or drawing. An empty script leaves the one
// set before.
void prepare(TTF_Font* f, bool rightToLeft, const std::string& script) {
    lib().TTF_SetFontDirection(f, rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    if (!script.empty()) lib().TTF_SetFontScriptName(f, script.c_str());
}

// The fonts of one layout: the chosen one first, then the fallbacks.
struct FontSet {
    int size = 0;
    // Runs parallel to fonts; a position in it is the face number that Resolved, usedFaces_ and
    // widths_ hold. 0 is the chosen font.
    std::vector<FontFace> faces;
    std::vector<FontRef> fonts;  // held while laying out

    FontSet(const std::string& font, int pointSize, const std::string& language) : size(pointSize) {
        faces.push_back(primaryFace(font));
        for (auto& f : fallbackFaces(isBold(font), language))
            if (!(f == faces.front())) faces.push_back(f);
        // Empty slots: font() opens each on first use, so text the chosen font covers does not
        // open the fallbacks.
        fonts.resize(faces.size());
    }
    // Null when the font does not open; the slot then stays empty and the next call tries again.
    TTF_Font* font(size_t i) {
        if (!fonts[i]) fonts[i] = openFont(faces[i], size);
        return fonts[i].get();
    }
    // The first font that has the character; the chosen one when none has it.
    size_t faceFor(FriBidiChar c) {
        for (size_t i = 0; i < faces.size(); ++i)
            if (provides(font(i), c)) return i;
        return 0;
    }
};

// One character of a paragraph, resolved.
struct Resolved {
    // Even levels read left to right, odd ones right to left.
    FriBidiLevel level = 0;
    size_t face = 0;
    hb_script_t script = HB_SCRIPT_COMMON;
};

// A run is shaped in one call with one font, direction and script, so a change in any of the three
// ends it.
bool sameRun(const Resolved& a, const Resolved& b) {
    return a.level == b.level && a.face == b.face && a.script == b.script;
}

// The vectors run parallel, one entry per character, and are indexed by logical position. run()
// fills chars and breaks, resolve() the rest, which must happen before any measuring.
struct Paragraph {
    std::vector<FriBidiChar> chars;
    std::vector<FriBidiCharType> types;
    std::vector<FriBidiLevel> levels;
    std::vector<Resolved> resolved;
    std::vector<char> breaks;  // after each character
    FriBidiParType base = FRIBIDI_PAR_LTR;
};

// Made for a single text: the faces used, the split-word mark and the measured widths gather
// during run() and are not reset.
class Layouter {
public:
    // fonts_ is declared before language_ and so is initialised first; it reads the language
    // before the move empties it. Swapping the two members would break this.
    Layouter(const std::string& font, int size, std::string language)
        : fonts_(font, size, language), language_(std::move(language)) {}

    TextLayout run(const std::string& text, double wrap) {
        TextLayout out;
        out.size = fonts_.size;
        auto all = toUtf32(text);
        // The text's own direction: that of its first strong letter.
        {
            std::vector<FriBidiCharType> types(all.size());
            lib().fribidi_get_bidi_types(all.data(), static_cast<FriBidiStrIndex>(all.size()), types.data());
            FriBidiParType dir =
                lib().fribidi_get_par_direction(types.data(), static_cast<FriBidiStrIndex>(types.size()));
            // Text without a strong letter, such as "123", gives a neutral direction and counts as
            // left to right.
            out.rightToLeft = dir == FRIBIDI_PAR_RTL;
        }
        std::vector<char> breaks(all.size());
        if (!all.empty()) {
            // The breaking rules know the tailorings of Chinese, Japanese and Korean.
            std::string lang = language_.substr(0, language_.find('-'));
            lib().set_linebreaks_utf32(reinterpret_cast<const utf32_t*>(all.data()), all.size(),
                                       lang.empty() ? nullptr : lang.c_str(), breaks.data());
            // Korean keeps its words whole: a line ends only after a space.
            if (lang == "ko")
                for (size_t i = 0; i < all.size(); ++i)
                    if (breaks[i] == LINEBREAK_ALLOWBREAK && !isSpace(all[i])) breaks[i] = LINEBREAK_NOBREAK;
        }
        size_t begin = 0;
        // Runs one step past the end to close the last paragraph. "a\n\nb" gives three paragraphs,
        // the middle one an empty line, and an empty text still gives one line.
        for (size_t i = 0; i <= all.size(); ++i) {
            if (i < all.size() && all[i] != '\n') continue;
            Paragraph p;
            p.chars.assign(all.begin() + static_cast<long>(begin), all.begin() + static_cast<long>(i));
            p.breaks.assign(breaks.begin() + static_cast<long>(begin), breaks.begin() + static_cast<long>(i));
            resolve(p, out.rightToLeft);
            breakLines(p, wrap, out.lines);
            begin = i + 1;
        }
        // Line metrics from every font the text uses (the chosen one always).
        usedFaces_.insert(0);
        int ascent = 0, descent = 0, skip = 0;
        for (size_t face : usedFaces_) {
            TTF_Font* f = fonts_.font(face);
            if (!f) continue;
            ascent = std::max(ascent, lib().TTF_FontAscent(f));
            // SDL_ttf reports the descent as a negative number, below the baseline.
            descent = std::max(descent, -lib().TTF_FontDescent(f));
            skip = std::max(skip, lib().TTF_FontLineSkip(f));
        }
        out.ascent = ascent;
        out.lineHeight = std::max(skip, ascent + descent);
        // The last line counts without the gap to a next one. With ascent 20, descent 5 and line
        // skip 30, three lines are 2 * 30 + 25 = 85 high.
        out.height = out.lines.empty() ? 0 : (out.lines.size() - 1) * out.lineHeight + ascent + descent;
        for (auto& l : out.lines) out.width = std::max(out.width, l.width);
        out.splitWords = splitWords_;
        return out;
    }

    const std::vector<FontFace>& faces() const { return fonts_.faces; }

private:
    FontSet fonts_;
    std::string language_;
    std::set<size_t> usedFaces_;
    bool splitWords_ = false;
    // breakLines measures the same leading runs again for each stop it tries; the cache spares
    // shaping them each time.
    std::map<std::tuple<size_t, bool, hb_script_t, std::string>, double> widths_;

    void resolve(Paragraph& p, bool textRightToLeft) {
        const auto n = static_cast<FriBidiStrIndex>(p.chars.size());
        p.types.resize(p.chars.size());
        p.levels.resize(p.chars.size());
        p.resolved.resize(p.chars.size());
        if (p.chars.empty()) return;
        lib().fribidi_get_bidi_types(p.chars.data(), n, p.types.data());
        std::vector<FriBidiBracketType> brackets(p.chars.size());
        lib().fribidi_get_bracket_types(p.chars.data(), n, p.types.data(), brackets.data());
        // A paragraph without a strong letter takes the text's direction.
        p.base = lib().fribidi_get_par_direction(p.types.data(), n);
        if (p.base == FRIBIDI_PAR_ON) p.base = textRightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
        // A result of zero means failure; level 0 throughout then treats the paragraph as left to
        // right.
        if (!lib().fribidi_get_par_embedding_levels_ex(p.types.data(), brackets.data(), n, &p.base, p.levels.data()))
            std::fill(p.levels.begin(), p.levels.end(), FriBidiLevel(0));

        // Fonts: a letter takes the first font that has it; a space, a
        // digit or a sign stays with the font before it while that font has
        // it, and a mark always does.
        for (size_t i = 0; i < p.chars.size(); ++i) {
            FriBidiChar c = p.chars[i];
            FriBidiCharType t = p.types[i];
            Resolved& r = p.resolved[i];
            r.level = p.levels[i];
            bool hasPrevious = i > 0;
            size_t previous = hasPrevious ? p.resolved[i - 1].face : 0;
            // The same face keeps a mark in one run with its letter. In another font it would be
            // shaped apart and could not be placed on the letter.
            if (hasPrevious && (t == FRIBIDI_TYPE_NSM || drawsNothing(c)))
                r.face = previous;
            else if (hasPrevious && !FRIBIDI_IS_STRONG(t) && provides(fonts_.font(previous), c))
                r.face = previous;
            else
                r.face = fonts_.faceFor(c);
        }
        // Scripts: Common and Inherited characters take the script of the
        // characters before them (or, at the start, after them).
        hb_script_t current = HB_SCRIPT_INVALID;
        // In "12 abc" the "12 " has no script before it and stays INVALID here; the backward pass
        // then gives it Latin.
        for (size_t i = 0; i < p.chars.size(); ++i) {
            hb_script_t s = scriptOf(p.chars[i]);
            if (s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN) s = current;
            p.resolved[i].script = s;
            if (s != HB_SCRIPT_INVALID) current = s;
        }
        // Stays Common when no character has a script of its own, as in "123".
        hb_script_t next = HB_SCRIPT_COMMON;
        for (size_t i = p.chars.size(); i-- > 0;) {
            if (p.resolved[i].script == HB_SCRIPT_INVALID) p.resolved[i].script = next;
            else next = p.resolved[i].script;
        }
    }

    // Width in whole pixels. A font that does not open, or a failed measurement, counts as 0, and
    // that is cached as well.
    double shapedWidth(size_t face, bool rtl, hb_script_t script, const std::string& utf8) {
        auto key = std::make_tuple(face, rtl, script, utf8);
        auto it = widths_.find(key);
        if (it != widths_.end()) return it->second;
        double w = 0;
        if (TTF_Font* f = fonts_.font(face)) {
            prepare(f, rtl, scriptTag(script));
            int iw = 0, ih = 0;
            if (lib().TTF_SizeUTF8(f, utf8.c_str(), &iw, &ih) == 0) w = iw;
        }
        widths_[key] = w;
        return w;
    }

    // The end of [a, b) without its trailing spaces.
    static size_t trimmedEnd(const Paragraph& p, size_t a, size_t b) {
        while (b > a && p.types[b - 1] == FRIBIDI_TYPE_WS) --b;
        // Equals a when the range holds nothing but spaces.
        return b;
    }

    // The runs of [a, b) in logical order, each shaped and measured.
    std::vector<TextRun> logicalRuns(const Paragraph& p, size_t a, size_t b, std::vector<FriBidiLevel>* levels,
                                     std::vector<std::pair<size_t, size_t>>* ranges) {
        // Given levels replace the resolved ones: width() measures with the paragraph's, emit()
        // passes those adjusted for its line. ranges receives the character range of each run, in
        // step with the result.
        std::vector<TextRun> runs;
        size_t i = a;
        while (i < b) {
            size_t j = i + 1;
            auto levelAt = [&](size_t k) { return levels ? (*levels)[k] : p.resolved[k].level; };
            while (j < b && sameRun(p.resolved[j], p.resolved[i]) && levelAt(j) == levelAt(i)) ++j;
            TextRun r;
            r.text = toUtf8(p.chars.data() + i, j - i);
            r.face = fonts_.faces[p.resolved[i].face];
            // In a Hebrew paragraph the letters have level 1 and a number among them level 2, so
            // the number is still drawn left to right.
            r.rightToLeft = (levelAt(i) & 1) != 0;
            r.script = scriptTag(p.resolved[i].script);
            r.width = shapedWidth(p.resolved[i].face, r.rightToLeft, p.resolved[i].script, r.text);
            runs.push_back(std::move(r));
            if (ranges) ranges->emplace_back(i, j);
            i = j;
        }
        return runs;
    }

    // Trailing spaces are not counted, so a space that would hang over the edge does not push its
    // word to the next line.
    double width(const Paragraph& p, size_t a, size_t b) {
        double w = 0;
        for (auto& r : logicalRuns(p, a, trimmedEnd(p, a, b), nullptr, nullptr)) w += r.width;
        return w;
    }

    // Appends exactly one line, even for an empty range: a blank line has no runs but still takes
    // its place in the height.
    void emit(const Paragraph& p, size_t a, size_t b, std::vector<TextLine>& lines) {
        TextLine line;
        line.rightToLeft = p.base == FRIBIDI_PAR_RTL;
        size_t e = trimmedEnd(p, a, b);
        line.text = toUtf8(p.chars.data() + a, e - a);
        if (e > a) {
            // Reorder the line for drawing (rules L1 to L2 of the algorithm).
            std::vector<FriBidiLevel> levels = p.levels;
            std::vector<FriBidiStrIndex> map(p.chars.size());
            // The library permutes the map it is handed, so it must start as the identity.
            // Afterwards map[v] is the logical index of the character at visual place v.
            for (size_t k = 0; k < map.size(); ++k) map[k] = static_cast<FriBidiStrIndex>(k);
            if (!lib().fribidi_reorder_line(0, p.types.data(), static_cast<FriBidiStrIndex>(e - a),
                                            static_cast<FriBidiStrIndex>(a), p.base, levels.data(), nullptr,
                                            map.data()))
                levels = p.levels;  // out of memory: keep the logical order
            // The inverse of map: from logical index to visual place.
            std::vector<size_t> visualOf(p.chars.size());
            for (size_t v = a; v < e; ++v) visualOf[static_cast<size_t>(map[v])] = v;
            std::vector<std::pair<size_t, size_t>> ranges;
            auto runs = logicalRuns(p, a, e, &levels, &ranges);
            std::vector<size_t> order(runs.size());
            for (size_t k = 0; k < order.size(); ++k) order[k] = k;
            // The characters of a run stay next to each other on the line, so its first one can
            // stand for the whole. For three Hebrew letters, a space and "abc" in a right-to-left
            // paragraph, the first run begins at visual place 6 and "abc" at 0, so "abc" is placed
            // leftmost.
            std::sort(order.begin(), order.end(), [&](size_t x, size_t y) {
                return visualOf[ranges[x].first] < visualOf[ranges[y].first];
            });
            double x = 0;
            for (size_t k : order) {
                runs[k].x = x;
                x += runs[k].width;
                line.runs.push_back(runs[k]);
                // Recorded here rather than in resolve(), so a font needed just for trimmed spaces
                // does not make the lines taller.
                for (size_t c = ranges[k].first; c < ranges[k].second; ++c) usedFaces_.insert(p.resolved[c].face);
            }
            line.width = x;
        }
        lines.push_back(std::move(line));
    }

    void breakLines(const Paragraph& p, double wrap, std::vector<TextLine>& lines) {
        const size_t n = p.chars.size();
        // A wrap width of zero or less means no wrapping: one line per paragraph.
        if (wrap <= 0 || n == 0) {
            emit(p, 0, n, lines);
            return;
        }
        // Break opportunities: the positions after which a line may end.
        std::vector<size_t> stops;
        // Leaves out the last character, as the paragraph's end is added below in any case. That
        // final stop also ensures stops[s] exists while start < n.
        for (size_t i = 0; i + 1 < n; ++i)
            if (p.breaks[i] == LINEBREAK_ALLOWBREAK || p.breaks[i] == LINEBREAK_MUSTBREAK) stops.push_back(i + 1);
        stops.push_back(n);
        size_t start = 0;
        size_t s = 0;  // first stop after start
        while (start < n) {
            while (s < stops.size() && stops[s] <= start) ++s;
            // 0 stands for "nothing fits"; it cannot be a real stop, since those lie after start.
            size_t best = 0;
            for (size_t k = s; k < stops.size(); ++k) {
                if (width(p, start, stops[k]) > wrap) break;
                best = stops[k];
            }
            if (best == 0) {
                // Not even the piece up to the first stop fits. What is left of it begins the next
                // line, where following words may join it.
                best = splitWord(p, start, stops[s], wrap);
                splitWords_ = true;
            }
            emit(p, start, best, lines);
            start = best;
        }
    }

    // A word wider than the box: as many characters as fit (at least one),
    // never leaving a mark apart from its letter.
    size_t splitWord(const Paragraph& p, size_t start, size_t end, double wrap) {
        size_t best = start + 1;
        while (best < end && p.types[best] == FRIBIDI_TYPE_NSM) ++best;
        // With letters 30 wide and a wrap of 100, cuts after 2 and 3 letters (60, 90) fit and 4
        // (120) does not, so 3 is returned. The one-letter minimum keeps breakLines moving in a
        // box narrower than a letter.
        for (size_t q = best + 1; q < end; ++q) {
            if (p.types[q] == FRIBIDI_TYPE_NSM) continue;
            if (width(p, start, q) > wrap) break;
            best = q;
        }
        return best;
    }
};

}  // namespace

TextLayout layoutText(const std::string& font, double size, const std::string& text, double wrapWidth) {
    // SDL_ttf takes whole point sizes: 18.5 becomes 19, and anything under 0.5 becomes 0 and
    // yields an empty layout.
    int points = static_cast<int>(std::lround(size));
    if (points <= 0 || !loadTextLibraries()) return {};
    Layouter layouter(font, points, currentLanguage());
    return layouter.run(text, wrapWidth);
}

// The caller owns the surface and frees it with SDL_FreeSurface. Null means nothing to draw, as
// for text of spaces alone, or a failure.
SDL_Surface* renderTextLayout(const TextLayout& layout, TextAlign align, double boxWidth) {
    if (layout.lines.empty() || layout.width <= 0 || !loadTextLibraries()) return nullptr;
    // A box narrower than the text is widened to it, so no line is cut and no left offset is
    // negative.
    int w = static_cast<int>(std::ceil(std::max(boxWidth, layout.width)));
    int h = static_cast<int>(std::ceil(layout.height));
    if (w <= 0 || h <= 0) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    // White, fully transparent: blending white glyphs over it keeps their edges white.
    SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        const TextLine& line = layout.lines[i];
        // In a surface 200 wide, a line of 150 starts at 0, 50 or 25 for left, right and centre.
        double left = align == TextAlign::Left    ? 0
                      : align == TextAlign::Right ? w - line.width
                                                  : (w - line.width) / 2;
        double top = i * layout.lineHeight;
        for (const TextRun& run : line.runs) {
            FontRef font = openFont(run.face, layout.size);
            // A run whose font or rendering fails is skipped; the others keep their places, since
            // x was fixed at layout.
            if (!font || run.text.empty()) continue;
            prepare(font.get(), run.rightToLeft, run.script);
            SDL_Surface* s =
                lib().TTF_RenderUTF8_Blended(font.get(), run.text.c_str(), SDL_Color{255, 255, 255, 255});
            if (!s) continue;
            // Neighbouring runs may overlap; a plain copy would overwrite the earlier glyphs with
            // transparent pixels.
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
            // Puts all fonts on one baseline: with a layout ascent of 20, a font of ascent 15 is
            // drawn 5 lower.
            int y = static_cast<int>(std::lround(top + layout.ascent - lib().TTF_FontAscent(font.get())));
            SDL_Rect dst{static_cast<int>(std::lround(left + run.x)), y, s->w, s->h};
            SDL_BlitSurface(s, nullptr, out, &dst);
            SDL_FreeSurface(s);
        }
    }
    return out;
}

// False when the face does not open, true for an empty text. The size is of no matter, as coverage
// is the same at each. Opening comes first because toUtf32 needs the libraries loaded.
bool faceHasGlyphs(const FontFace& face, const std::string& text) {
    FontRef f = openFont(face, 20);
    if (!f) return false;
    for (FriBidiChar c : toUtf32(text))
        if (!drawsNothing(c) && c != '\n' && !provides(f.get(), c)) return false;
    return true;
}

}  // namespace engine
