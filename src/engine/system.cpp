#include "engine/system.h"

#include "engine/platform.h"
#include "engine/render_context.h"

#include <SDL.h>

#include <cctype>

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
    if (locales && locales[0].language)
        out = localeTag(locales[0].language, locales[0].country ? locales[0].country : "");
    SDL_free(locales);
    return out;
}

std::string lowered(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

std::string localeTag(std::string_view language, std::string_view country) {
    if (lowered(language) == "zh") {
        const std::string region = lowered(country);
        if (region == "cn" || region == "sg") return "zh-Hans";
        if (region == "tw" || region == "hk" || region == "mo") return "zh-Hant";
    }
    std::string out(language);
    if (!country.empty()) {
        out += '-';
        out += country;
    }
    return out;
}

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

namespace {
// The window's size and place before it went full screen (none: it started so).
struct WindowedPlace {
    bool known = false;
    int x = 0, y = 0, w = 0, h = 0;
};
WindowedPlace& windowedPlace() {
    static WindowedPlace p;
    return p;
}
}  // namespace

void setFullscreen(bool fullscreen) {
    SDL_Window* w = renderContext().window;
    if (!w) { headlessFullscreen() = fullscreen; return; }
    WindowedPlace& before = windowedPlace();
    if (fullscreen) {
        if (isFullscreen()) return;
        before.known = (SDL_GetWindowFlags(w) & SDL_WINDOW_MAXIMIZED) == 0;
        SDL_GetWindowPosition(w, &before.x, &before.y);
        SDL_GetWindowSize(w, &before.w, &before.h);
        SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    SDL_SetWindowFullscreen(w, 0);
    if (before.known && before.w > 0 && before.h > 0) {
        // Back to the window the player had.
        SDL_SetWindowSize(w, before.w, before.h);
        SDL_SetWindowPosition(w, before.x, before.y);
    } else {
        SDL_MaximizeWindow(w);  // no earlier window size: it started full screen or maximised
    }
    before = WindowedPlace{};
}

}  // namespace engine
