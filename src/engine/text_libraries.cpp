/*
 * Opens four shared libraries at run time and fills one process-wide table with the addresses of
 * their functions. loadTextLibraries() does this on its first call and remembers the outcome,
 * failure included, so later calls just hand back the table or null. Binding is all or nothing:
 * one missing library or function makes the whole set count as not loaded. The other two accessors
 * read the same state and load nothing, so loadTextLibraries() has to come first.
 */
#include "engine/text_libraries.h"

#include "engine/loaded_library.h"

#include <SDL.h>

#include <cstdio>

namespace engine {

namespace {

struct Loaded {
    TextLibraries functions;
    bool tried = false;
    bool ok = false;
};

Loaded& loaded() {
    static Loaded l;
    return l;
}

// The libraries by the names their packages install them under.
constexpr const char* kFontLibrary = "libSDL2_ttf-2.0.so.0";
constexpr const char* kBidiLibrary = "libfribidi.so.0";
constexpr const char* kScriptLibrary = "libharfbuzz.so.0";
constexpr const char* kBreakLibrary = "libunibreak.so.1";

bool bind(TextLibraries& t) {
    void* font = SDL_LoadObject(kFontLibrary);
    void* bidi = font ? SDL_LoadObject(kBidiLibrary) : nullptr;
    void* script = bidi ? SDL_LoadObject(kScriptLibrary) : nullptr;
    void* breaks = script ? SDL_LoadObject(kBreakLibrary) : nullptr;
    // Each library is opened only when the one before it was, so a handle in breaks proves that
    // all four are open.
    if (!breaks) return false;
#define WH_FIND(library, name) findFunction(library, #name, t.name)
    // The chain stops at the first function not found, which can leave the table half filled; ok
    // stays false then.
    return WH_FIND(font, TTF_Init) && WH_FIND(font, TTF_WasInit) && WH_FIND(font, TTF_Quit) &&
           WH_FIND(font, TTF_OpenFontIndex) && WH_FIND(font, TTF_CloseFont) && WH_FIND(font, TTF_FontFaces) &&
           WH_FIND(font, TTF_FontFaceFamilyName) && WH_FIND(font, TTF_FontAscent) &&
           WH_FIND(font, TTF_FontDescent) && WH_FIND(font, TTF_FontLineSkip) &&
           WH_FIND(font, TTF_GlyphIsProvided32) && WH_FIND(font, TTF_SetFontDirection) &&
           WH_FIND(font, TTF_SetFontScriptName) && WH_FIND(font, TTF_SizeUTF8) &&
           WH_FIND(font, TTF_RenderUTF8_Blended) &&
           WH_FIND(bidi, fribidi_charset_to_unicode) && WH_FIND(bidi, fribidi_unicode_to_charset) &&
           WH_FIND(bidi, fribidi_get_bidi_type) && WH_FIND(bidi, fribidi_get_bidi_types) &&
           WH_FIND(bidi, fribidi_get_bracket_types) && WH_FIND(bidi, fribidi_get_par_direction) &&
           WH_FIND(bidi, fribidi_get_par_embedding_levels_ex) && WH_FIND(bidi, fribidi_reorder_line) &&
           WH_FIND(script, hb_unicode_funcs_get_default) && WH_FIND(script, hb_unicode_script) &&
           WH_FIND(script, hb_script_to_iso15924_tag) &&
           WH_FIND(breaks, init_linebreak) && WH_FIND(breaks, set_linebreaks_utf32);
#undef WH_FIND
}

}  // namespace

const TextLibraries* loadTextLibraries() {
    Loaded& l = loaded();
    if (!l.tried) {
        // Set before the attempt, so a failed one is neither repeated nor reported again.
        l.tried = true;
        // The libraries stay loaded for the rest of the run once read in.
        l.ok = bind(l.functions);
        // init_linebreak has to run before libunibreak is asked for breaks; tried keeps it to one
        // call.
        if (!l.ok)
            std::fprintf(stderr, "wrackholm: cannot read in the text libraries (%s): no text can be shown\n",
                         SDL_GetError());
        else
            l.functions.init_linebreak();
    }
    return l.ok ? &l.functions : nullptr;
}

const TextLibraries& textLibraries() { return loaded().functions; }

bool textLibrariesLoaded() { return loaded().ok; }

}  // namespace engine
