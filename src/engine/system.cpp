#include "engine/system.h"

#include "engine/platform.h"
#include "engine/render_context.h"

#include <SDL.h>

namespace engine {

namespace {
std::string& localeOverride() {
    static std::string s;
    return s;
}
std::string& lastUrl() {
    static std::string s;
    return s;
}
bool& quitFlag() {
    static bool q = false;
    return q;
}
bool& headlessFullscreen() {
    static bool f = false;
    return f;
}

std::string platformLocale() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    std::string out;
    if (locales && locales[0].language) {
        out = locales[0].language;
        if (locales[0].country) out += std::string("-") + locales[0].country;
    }
    SDL_free(locales);
    return out;
}
}  // namespace

void overrideLocale(const std::string& locale) { localeOverride() = locale; }

std::string preferredUiLanguage() {
    if (!localeOverride().empty()) return localeOverride();
    return platformLocale();
}

std::string localeLanguage() {
    if (!localeOverride().empty()) return localeOverride();
    return platformLocale();
}

bool openURL(const std::string& url) {
    lastUrl() = url;
    if (isHeadless()) return true;
    // SDL hands the address to the system's opener directly, not to a shell.
    return SDL_OpenURL(url.c_str()) == 0;
}

const std::string& lastOpenedURL() { return lastUrl(); }

void resetSystemState() {
    lastUrl().clear();
    headlessFullscreen() = false;
    quitFlag() = false;
}

void requestQuit() { quitFlag() = true; }
bool quitRequested() { return quitFlag(); }
void resetQuitRequest() { quitFlag() = false; }

void setImmersiveMode() {}
void hideStatusBar() {}

bool isFullscreen() {
    SDL_Window* w = renderContext().window;
    if (!w) return headlessFullscreen();
    return (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void setFullscreen(bool fullscreen) {
    SDL_Window* w = renderContext().window;
    if (!w) { headlessFullscreen() = fullscreen; return; }
    if (fullscreen) {
        SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_SetWindowFullscreen(w, 0);
        SDL_MaximizeWindow(w);
    }
}

}  // namespace engine
