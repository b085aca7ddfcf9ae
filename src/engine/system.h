// System services of the platform: links, quitting, the user's language,
// and the window mode of desktop builds.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// The user's interface language and the language of the user's locale, as
// the platform reports them (for example "pt-BR", "fr_CA", "zh-Hant"). Both
// give the value passed with --locale when one was given.
std::string preferredUiLanguage();
std::string localeLanguage();
void overrideLocale(const std::string& locale);  // empty: ask the platform

// The language tag of a locale the desktop reports as language and country
// ("fr", "CA" -> "fr-CA"). Chinese is handed over in the form a phone
// reports it, by its script: "zh-Hans" for China and Singapore, "zh-Hant"
// for Taiwan, Hong Kong and Macao. A value given with --locale is taken as
// it stands.
std::string localeTag(std::string_view language, std::string_view country);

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

// Desktop window mode.
bool isFullscreen();
void setFullscreen(bool fullscreen);  // false: a maximised window

}  // namespace engine
