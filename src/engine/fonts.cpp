#include "engine/fonts.h"

#include <SDL_ttf.h>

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
    TTF_CloseFont(f);
    --cache().open;
}

}  // namespace

FontRef openFont(const FontFace& face, int size) {
    if (face.file.empty() || size <= 0) return nullptr;
    Cache& c = cache();
    auto it = std::find_if(c.entries.begin(), c.entries.end(),
                           [&](const Entry& e) { return e.size == size && e.face == face; });
    if (it != c.entries.end()) {
        c.entries.splice(c.entries.begin(), c.entries, it);
        return it->font;
    }
    if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
    TTF_Font* raw = TTF_OpenFontIndex(face.file.c_str(), size, face.index);
    if (!raw) return nullptr;
    ++c.open;
    FontRef font(raw, closeFont);
    c.entries.push_front(Entry{face, size, font});
    while (static_cast<int>(c.entries.size()) > kOpenFontLimit) c.entries.pop_back();
    return font;
}

int openFontCount() { return cache().open; }

void closeAllFonts() {
    cache().entries.clear();
    while (TTF_WasInit()) TTF_Quit();
}

}  // namespace engine
