// The player's language: the one-time choice from the device, the rewriting of
// two old language ids, and the lookup of texts in the current language.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace wh {

struct Localization {
    // At start-up, once the saved settings are read: a saved "portuguese"
    // becomes "brazil" and the settings are saved.
    void onModuleLoad();

    // Rewrites a saved "itailian" to "italian"; then, while
    // checkDeviceLanguage is true (or absent), takes the language from the
    // device once and sets checkDeviceLanguage to false. Every change is saved.
    void loadLanguage();

    // The device language as the platform reports it ("pt-BR", "fr_CA", ...).
    // Apple builds ask for the user's interface languages, the others for the
    // locale's languages; of a list (a desktop's), the first the game speaks.
    // Tests replace it.
    std::function<std::string()> deviceLanguage = defaultDeviceLanguage;

    static std::string defaultDeviceLanguage();
};

extern Localization localization;

// The language id a device language selects, or "" when it selects none.
// `device` is lower-cased first.
std::string languageForDevice(std::string_view device);

// The text of `key` in settings.language; "" when that language has none.
// There is no fallback to English.
std::string getLangText(std::string_view key);
bool hasLangText(std::string_view key);
// False for "english" alone.
bool langNotEnglish();

// The BCP 47 tag of a language id ("ja", "zh-Hans", "pt-BR"); "" for no id
// of the game. The text layout takes it for fonts and line breaks.
std::string languageTag(std::string_view languageId);

}  // namespace wh
