// System services of the platform: links, quitting, the user's language,
// and the window mode of desktop builds.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The user's interface languages and the languages of the user's locale,
// the most wanted first, as the platform reports them (for example "pt-BR",
// "fr-CA", "zh-Hant"). On a desktop both are its languages in the order the
// system takes them for messages: the list in LANGUAGE, then the first that
// is set of LC_ALL, LC_MESSAGES and LANG; where none is set, the system's
// own list (SDL_GetPreferredLocales). The C and POSIX locales name no
// language. Both give only the value passed with --locale when one was
// given, read as the desktop's values are (localeTagOfEnvironment: "nb-NO",
// "zh_TW" and "pt_BR.UTF-8" as "no-NO", "zh-Hant" and "pt-BR").
std::vector<std::string> preferredUiLanguages();
std::vector<std::string> localeLanguages();
void overrideLocale(const std::string& locale);  // empty: ask the platform

// The language tag of a locale the desktop reports as language and country
// ("fr", "CA" -> "fr-CA"). Chinese is handed over in the form a phone
// reports it, by its script: "zh-Hans" for China and Singapore, "zh-Hant"
// for Taiwan, Hong Kong and Macao, or by the script written before the
// region ("zh", "Hant-TW" -> "zh-Hant"); Norwegian Bokmål and Nynorsk
// ("nb", "nn") as Norwegian ("no").
std::string localeTag(std::string_view language, std::string_view country);
// The tag of a locale as the environment or a language tag writes it
// ("nb_NO.UTF-8", "sr_RS@latin", "de", "zh-TW"); "" for C, POSIX and an
// empty value.
std::string localeTagOfEnvironment(std::string_view value);

// Opens an address in the browser, never through a shell. Only addresses of
// the game's fixed link table are ever passed. False when it could not.
bool openURL(const std::string& url);
// The last address opened (headless runs open nothing and record it instead).
const std::string& lastOpenedURL();

// Asks the application to quit at the end of the current event.
void requestQuit();
bool quitRequested();
void resetQuitRequest();
// Forgets the last link, the headless window mode and a quit request (a new run).
void resetSystemState();

// Mobile-only requests; on desktop they do nothing.
void setImmersiveMode();
void hideStatusBar();

// Desktop window mode. A change lays the game out for the size the window
// then has (platform.h windowModeChanged).
bool isFullscreen();
void setFullscreen(bool fullscreen);  // false: the earlier window, else a maximised one
// Full screen <-> window: the main menu's window-mode control and F11.
void toggleFullscreen();

}  // namespace engine
