/*
 * Keeps a short list of open fonts, keyed by face and size with the latest used first, and hands
 * out shared references to them. The first font opened also loads the text libraries and starts
 * the font library. A font closes when its last reference goes, so one dropped from the list stays
 * open while a caller still holds it.
 */
#include "engine/fonts.h"

#include "engine/text_libraries.h"

#include <algorithm>
#include <list>

namespace engine {

namespace {

struct Entry {
    FontFace face;
    int size = 0;
    FontRef font;
};

struct Cache {
    std::list<Entry> entries;  // most recently used first
    int open = 0;              // fonts not closed yet, held or cached
};

Cache& cache() {
    static Cache c;
    return c;
}

void closeFont(TTF_Font* f) {
    if (!f) return;
    textLibraries().TTF_CloseFont(f);
    --cache().open;
}

}  // namespace

FontRef openFont(const FontFace& face, int size) {
    if (face.file.empty() || size <= 0) return nullptr;
    Cache& c = cache();
    auto it = std::find_if(c.entries.begin(), c.entries.end(),
                           [&](const Entry& e) { return e.size == size && e.face == face; });
    if (it != c.entries.end()) {
        // Moves the node itself, so `it` stays valid for the return below.
        c.entries.splice(c.entries.begin(), c.entries, it);
        return it->font;
    }
    const TextLibraries* t = loadTextLibraries();
    if (!t || (!t->TTF_WasInit() && t->TTF_Init() != 0)) return nullptr;
    TTF_Font* raw = t->TTF_OpenFontIndex(face.file.c_str(), size, face.index);
    if (!raw) return nullptr;
    ++c.open;
    FontRef font(raw, closeFont);
    // The new font goes in front and trimming takes from the back, so a 13th font pushes out the
    // one unused for longest.
    c.entries.push_front(Entry{face, size, font});
    while (static_cast<int>(c.entries.size()) > kOpenFontLimit) c.entries.pop_back();
    return font;
}

int openFontCount() { return cache().open; }

bool textLibrariesReadIn() { return textLibrariesLoaded(); }

bool fontLibraryStarted() { return textLibrariesLoaded() && textLibraries().TTF_WasInit() != 0; }

std::string fontFamilyName(const FontRef& font) {
    if (!font || !textLibrariesLoaded()) return {};
    const char* name = textLibraries().TTF_FontFaceFamilyName(font.get());
    return name ? name : "";
}

// The list is emptied first because closing a font needs the library still running. The loop
// repeats since TTF_Init calls are counted and each TTF_Quit undoes one.
void closeAllFonts() {
    cache().entries.clear();
    if (!textLibrariesLoaded()) return;
    while (textLibraries().TTF_WasInit()) textLibraries().TTF_Quit();
}

}  // namespace engine
