/*
 * Chooses the language id kept in the settings and looks texts up by it. At start-up the saved id
 * may be rewritten, and loadLanguage matches the device's language against the known ids until
 * checkDeviceLanguage is false. The lookups read the id from the settings on each call, so a
 * change of language shows at the next lookup.
 */
#include "library/library_localization.h"

#include "engine/system.h"
#include "library/build_switches.h"
#include "library/state.h"
#include "tables/table_languages.h"

#include <array>
#include <cctype>
#include <utility>
#include <vector>

namespace wh {

Localization localization;

namespace {

constexpr const char* kLanguage = "language";
constexpr const char* kCheckDeviceLanguage = "checkDeviceLanguage";

// Device languages chosen by their first two characters.
constexpr std::array<std::pair<std::string_view, const char*>, 14> kPrefixes = {{
    {"ar", "arabic"},  {"da", "danish"},  {"nl", "dutch"},    {"fr", "french"},
    {"de", "german"},  {"it", "italian"}, {"ja", "japanese"}, {"ko", "korean"},
    {"no", "norwegian"}, {"pt", "portugal"}, {"ru", "russian"}, {"es", "spanish"},
    {"sv", "swedish"}, {"tr", "turkish"},
}};

std::string lowerCase(std::string_view s) {
    std::string out(s);
    // std::tolower is undefined for negative values other than EOF, so a plain char has to be cast
    // first.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

void setLanguage(const char* id) {
    settings.set(kLanguage, id);
    saveSettings();
}

std::string currentLanguage() { return settings.getString(kLanguage, "english"); }

}  // namespace

// English needs its own test because languageForDevice returns "" for it. From "cy", "en-GB", "fr"
// the result is "en-GB"; without the test it would be "fr".
std::string Localization::defaultDeviceLanguage() {
    const std::vector<std::string> wanted =
        publishForAppStore == kApple ? engine::preferredUiLanguages() : engine::localeLanguages();
    // The first the game speaks, English (the default) included; where it
    // speaks none of them, the first.
    for (const std::string& language : wanted)
        if (!languageForDevice(language).empty() || lowerCase(language).rfind("en", 0) == 0) return language;
    return wanted.empty() ? std::string() : wanted.front();
}

void Localization::onModuleLoad() {
    if (currentLanguage() == "portuguese") setLanguage("brazil");
}

// Later matches overwrite earlier ones: "pt-BR" first becomes "portugal" by its prefix and then
// "brazil", so that test has to stay last.
std::string languageForDevice(std::string_view device) {
    const std::string value = lowerCase(device);
    std::string chosen;
    if (value == "zh-hans" || value == "zh_hans") chosen = "chineseSimplified";
    if (value == "zh-hant" || value == "zh_hant" || value == "zh") chosen = "chineseTraditional";
    // A view into value, which must stay alive through the loop. Starting at 0 is valid for an
    // empty string too, which then matches no prefix.
    const std::string_view prefix = std::string_view(value).substr(0, 2);
    for (auto& [start, id] : kPrefixes) {
        if (prefix == start) chosen = id;
    }
    if (value == "pt-br") chosen = "brazil";
    return chosen;
}

void Localization::loadLanguage() {
    if (currentLanguage() == "itailian") setLanguage("italian");

    if (!settings.getBool(kCheckDeviceLanguage, true)) return;

    // Calling an empty std::function throws, so a cleared deviceLanguage counts as no language.
    const std::string device = deviceLanguage ? deviceLanguage() : std::string();
    const std::string chosen = languageForDevice(device);
    if (!chosen.empty()) setLanguage(chosen.c_str());

    // Cleared even when the device selected nothing, as with English; the saved language then
    // stays.
    settings.set(kCheckDeviceLanguage, false);
    saveSettings();
}

std::string getLangText(std::string_view key) {
    const std::string* text = languages.text(currentLanguage(), key);
    return text ? *text : std::string();
}

// Tells a missing text from one stored empty, which getLangText returns alike.
bool hasLangText(std::string_view key) {
    return languages.text(currentLanguage(), key) != nullptr;
}

bool langNotEnglish() { return currentLanguage() != "english"; }

std::string languageTag(std::string_view languageId) {
    static const std::pair<std::string_view, const char*> tags[] = {
        {"english", "en"},         {"arabic", "ar"},   {"chineseSimplified", "zh-Hans"},
        {"chineseTraditional", "zh-Hant"}, {"danish", "da"}, {"dutch", "nl"},
        {"french", "fr"},          {"german", "de"},   {"italian", "it"},
        {"japanese", "ja"},        {"korean", "ko"},   {"norwegian", "nb"},
        {"portugal", "pt-PT"},     {"brazil", "pt-BR"}, {"russian", "ru"},
        {"spanish", "es"},         {"swedish", "sv"},  {"turkish", "tr"},
    };
    for (auto& [id, tag] : tags)
        if (id == languageId) return tag;
    return "";
}

}  // namespace wh
