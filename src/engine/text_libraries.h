// The text libraries, read in when the first text is measured or drawn.
//
// SDL_ttf (with FreeType and HarfBuzz), FriBidi and libunibreak are a dozen
// libraries with their own dependencies (GLib, Graphite, PCRE and more); the
// first frame of the game shows a picture and no text, so the start does not
// wait for the system to load them. The engine reaches every function of
// theirs through the table below, filled on first use.
#pragma once

#include <SDL_ttf.h>
#include <fribidi.h>
#include <hb.h>
#include <linebreak.h>

namespace engine {

struct TextLibraries {
    decltype(&::TTF_Init) TTF_Init = nullptr;
    decltype(&::TTF_WasInit) TTF_WasInit = nullptr;
    decltype(&::TTF_Quit) TTF_Quit = nullptr;
    decltype(&::TTF_OpenFontIndex) TTF_OpenFontIndex = nullptr;
    decltype(&::TTF_CloseFont) TTF_CloseFont = nullptr;
    decltype(&::TTF_FontFaces) TTF_FontFaces = nullptr;
    decltype(&::TTF_FontFaceFamilyName) TTF_FontFaceFamilyName = nullptr;
    decltype(&::TTF_FontAscent) TTF_FontAscent = nullptr;
    decltype(&::TTF_FontDescent) TTF_FontDescent = nullptr;
    decltype(&::TTF_FontLineSkip) TTF_FontLineSkip = nullptr;
    decltype(&::TTF_GlyphIsProvided32) TTF_GlyphIsProvided32 = nullptr;
    decltype(&::TTF_SetFontDirection) TTF_SetFontDirection = nullptr;
    decltype(&::TTF_SetFontScriptName) TTF_SetFontScriptName = nullptr;
    decltype(&::TTF_SizeUTF8) TTF_SizeUTF8 = nullptr;
    decltype(&::TTF_RenderUTF8_Blended) TTF_RenderUTF8_Blended = nullptr;

    decltype(&::fribidi_charset_to_unicode) fribidi_charset_to_unicode = nullptr;
    decltype(&::fribidi_unicode_to_charset) fribidi_unicode_to_charset = nullptr;
    decltype(&::fribidi_get_bidi_type) fribidi_get_bidi_type = nullptr;
    decltype(&::fribidi_get_bidi_types) fribidi_get_bidi_types = nullptr;
    decltype(&::fribidi_get_bracket_types) fribidi_get_bracket_types = nullptr;
    decltype(&::fribidi_get_par_direction) fribidi_get_par_direction = nullptr;
    decltype(&::fribidi_get_par_embedding_levels_ex) fribidi_get_par_embedding_levels_ex = nullptr;
    decltype(&::fribidi_reorder_line) fribidi_reorder_line = nullptr;

    decltype(&::hb_unicode_funcs_get_default) hb_unicode_funcs_get_default = nullptr;
    decltype(&::hb_unicode_script) hb_unicode_script = nullptr;
    decltype(&::hb_script_to_iso15924_tag) hb_script_to_iso15924_tag = nullptr;

    decltype(&::init_linebreak) init_linebreak = nullptr;
    decltype(&::set_linebreaks_utf32) set_linebreaks_utf32 = nullptr;
};

// Reads the libraries in on the first call. Null when they cannot be read
// (told once on standard error): then no text is measured or drawn.
const TextLibraries* loadTextLibraries();

// The libraries, for code that runs only once loadTextLibraries() succeeded.
const TextLibraries& textLibraries();

// Whether they have been read in (nothing is loaded by asking).
bool textLibrariesLoaded();

}  // namespace engine
