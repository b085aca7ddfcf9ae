#include "engine/system.h"

#include "engine/platform.h"
#include "engine/render_context.h"
#include "engine/window_system.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>

namespace engine {

namespace {
// The language given with --locale, as a tag; unset: ask the platform.
std::optional<std::string>& localeOverride() {
    static std::optional<std::string> s;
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

std::string lowered(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string environment(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

void addTag(std::vector<std::string>& list, std::string tag) {
    if (!tag.empty() && std::find(list.begin(), list.end(), tag) == list.end()) list.push_back(std::move(tag));
}

std::vector<std::string> platformLocales() {
    if (localeOverride()) {
        if (localeOverride()->empty()) return {};
        return {*localeOverride()};
    }
    std::vector<std::string> out;
    // The list of languages for messages, as gettext takes it.
    const std::string list = environment("LANGUAGE");
    bool set = !list.empty();
    for (size_t start = 0; start <= list.size();) {
        size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        addTag(out, localeTagOfEnvironment(std::string_view(list).substr(start, end - start)));
        start = end + 1;
    }
    // The locale of messages: the first of these that is set.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string value = environment(name);
        if (value.empty()) continue;
        addTag(out, localeTagOfEnvironment(value));
        set = true;
        break;
    }
    // A desktop that sets its locale has said it, the C locale included;
    // the system is asked only where none of them is set.
    if (set) return out;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        for (SDL_Locale* l = locales; l->language; ++l) addTag(out, localeTag(l->language, l->country ? l->country : ""));
        SDL_free(locales);
    }
    return out;
}
}  // namespace

std::string localeTag(std::string_view language, std::string_view country) {
    const std::string lang = lowered(language);
    if (lang == "zh") {
        // A script written before the region ("zh-Hant-TW") decides alone.
        const std::string region = lowered(country);
        if (region.rfind("hans", 0) == 0) return "zh-Hans";
        if (region.rfind("hant", 0) == 0) return "zh-Hant";
        if (region == "cn" || region == "sg") return "zh-Hans";
        if (region == "tw" || region == "hk" || region == "mo") return "zh-Hant";
    }
    std::string out(lang == "nb" || lang == "nn" ? std::string_view("no") : language);
    if (!country.empty()) {
        out += '-';
        out += country;
    }
    return out;
}

std::string localeTagOfEnvironment(std::string_view value) {
    // language[_territory][.codeset][@modifier]
    const size_t end = std::min(value.find('.'), value.find('@'));
    const std::string_view name = value.substr(0, std::min(end, value.size()));
    const size_t cut = name.find_first_of("_-");
    const std::string_view language = name.substr(0, cut);
    const std::string_view country = cut == std::string_view::npos ? std::string_view() : name.substr(cut + 1);
    if (language.empty() || language == "C" || language == "POSIX") return "";
    return localeTag(language, country);
}

void overrideLocale(const std::string& locale) {
    if (locale.empty()) localeOverride().reset();
    else localeOverride() = localeTagOfEnvironment(locale);
}

std::vector<std::string> preferredUiLanguages() { return platformLocales(); }
std::vector<std::string> localeLanguages() { return platformLocales(); }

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
    if (!w) {
        if (headlessFullscreen() == fullscreen) return;
        headlessFullscreen() = fullscreen;
        windowModeChanged();
        return;
    }
    WindowedPlace& before = windowedPlace();
    if (fullscreen) {
        if (isFullscreen()) return;
        before.known = (SDL_GetWindowFlags(w) & SDL_WINDOW_MAXIMIZED) == 0;
        SDL_GetWindowPosition(w, &before.x, &before.y);
        SDL_GetWindowSize(w, &before.w, &before.h);
        SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN_DESKTOP);
        // Where no window manager makes the window cover the screen, the
        // game does.
        SDL_Rect screen;
        if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(w)), &screen) == 0)
            placeUnmanagedWindow(w, screen);
        windowModeChanged();
        return;
    }
    if (!isFullscreen()) return;
    SDL_SetWindowFullscreen(w, 0);
    if (before.known && before.w > 0 && before.h > 0) {
        // Back to the window the player had.
        SDL_SetWindowSize(w, before.w, before.h);
        SDL_SetWindowPosition(w, before.x, before.y);
    } else {
        SDL_MaximizeWindow(w);  // no earlier window size: it started full screen or maximised
    }
    before = WindowedPlace{};
    windowModeChanged();
}

void toggleFullscreen() { setFullscreen(!isFullscreen()); }

}  // namespace engine
