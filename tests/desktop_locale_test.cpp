// A desktop's locale reaches the language choice in the form a phone reports
// it, so that a Chinese desktop starts in Chinese.
#include "game_fixture.h"

#include "engine/system.h"
#include "library/state.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

namespace fs = std::filesystem;

TEST(DesktopLocale, ChineseRegionsBecomeTheirScript) {
    const struct {
        const char* language;
        const char* country;
        const char* tag;
    } cases[] = {
        {"zh", "CN", "zh-Hans"}, {"zh", "SG", "zh-Hans"}, {"zh", "TW", "zh-Hant"}, {"zh", "HK", "zh-Hant"},
        {"zh", "MO", "zh-Hant"}, {"ZH", "cn", "zh-Hans"}, {"zh", "", "zh"},       {"zh", "MY", "zh-MY"},
        {"fr", "CA", "fr-CA"},   {"pt", "BR", "pt-BR"},   {"en", "", "en"},
        // Bokmål and Nynorsk are Norwegian.
        {"nb", "NO", "no-NO"},   {"nn", "NO", "no-NO"},   {"NB", "", "no"},        {"no", "NO", "no-NO"},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::localeTag(c.language, c.country), c.tag) << c.language << '_' << c.country;
}

TEST(DesktopLocale, EnvironmentValuesBecomeTags) {
    const std::pair<const char*, const char*> cases[] = {
        {"nb_NO.UTF-8", "no-NO"}, {"de_DE.UTF-8@euro", "de-DE"}, {"sr_RS@latin", "sr-RS"}, {"zh_TW.Big5", "zh-Hant"},
        {"de", "de"},             {"pt-BR", "pt-BR"},            {"C.UTF-8", ""},         {"C", ""},
        {"POSIX", ""},            {"", ""},                      {".UTF-8", ""},
    };
    for (auto [value, tag] : cases) EXPECT_EQ(engine::localeTagOfEnvironment(value), tag) << value;
}

// The environment of a desktop session, put back afterwards.
class DesktopSession : public testing_support::GameTest {
protected:
    static constexpr const char* kNames[] = {"LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES"};
    std::optional<std::string> savedEnv[4];
    void SetUp() override {
        GameTest::SetUp();
        options.locale.clear();  // ask the platform
        for (int i = 0; i < 4; ++i)
            if (const char* v = std::getenv(kNames[i])) savedEnv[i] = v;
        for (const char* name : kNames) ::unsetenv(name);
    }
    void TearDown() override {
        GameTest::TearDown();
        for (int i = 0; i < 4; ++i) {
            if (savedEnv[i]) ::setenv(kNames[i], savedEnv[i]->c_str(), 1);
            else ::unsetenv(kNames[i]);
        }
    }
};

// A first launch on each language's desktop, by LANG: the game starts in it.
TEST_F(DesktopSession, EveryLanguagesDesktopStartsInItOnTheFirstLaunch) {
    const std::pair<const char*, const char*> cases[] = {
        {"en_US.UTF-8", "english"},         {"en_GB.UTF-8", "english"},
        {"ar_EG.UTF-8", "arabic"},          {"zh_CN.UTF-8", "chineseSimplified"},
        {"zh_SG.UTF-8", "chineseSimplified"}, {"zh_TW.UTF-8", "chineseTraditional"},
        {"zh_HK.UTF-8", "chineseTraditional"}, {"zh_MO", "chineseTraditional"},
        {"da_DK.UTF-8", "danish"},          {"nl_NL.UTF-8", "dutch"},
        {"nl_BE.UTF-8", "dutch"},           {"fr_FR.UTF-8", "french"},
        {"fr_CA.UTF-8", "french"},          {"de_DE.UTF-8", "german"},
        {"de_AT.UTF-8", "german"},          {"it_IT.UTF-8", "italian"},
        {"ja_JP.UTF-8", "japanese"},        {"ko_KR.UTF-8", "korean"},
        {"nb_NO.UTF-8", "norwegian"},       {"nn_NO.UTF-8", "norwegian"},
        {"no_NO.UTF-8", "norwegian"},       {"pt_PT.UTF-8", "portugal"},
        {"pt_BR.UTF-8", "brazil"},          {"ru_RU.UTF-8", "russian"},
        {"es_ES.UTF-8", "spanish"},         {"es_MX.UTF-8", "spanish"},
        {"sv_SE.UTF-8", "swedish"},         {"tr_TR.UTF-8", "turkish"},
    };
    for (auto [lang, language] : cases) {
        freshFolder();
        ::setenv("LANG", lang, 1);
        start();
        EXPECT_EQ(wh::settings.getString("language"), language) << lang;
        EXPECT_EQ(saved(wh::kSettingsFile)["language"], language) << lang;
    }
}

// The desktop's languages in the order the system takes them for messages:
// LANGUAGE's list, then the first set of LC_ALL, LC_MESSAGES and LANG; the
// first of them the game speaks wins, English among them.
TEST_F(DesktopSession, TheDesktopsLanguagesCountInTheSystemsOrder) {
    struct Case {
        const char* language;  // LANGUAGE, LC_ALL, LC_MESSAGES, LANG; "" unset
        const char* all;
        const char* messages;
        const char* lang;
        const char* chosen;
    };
    const Case cases[] = {
        {"", "de_DE.UTF-8", "", "en_US.UTF-8", "german"},
        {"", "", "fr_FR.UTF-8", "en_US.UTF-8", "french"},
        {"", "it_IT.UTF-8", "fr_FR.UTF-8", "en_US.UTF-8", "italian"},
        {"sv_SE:de_DE", "fr_FR.UTF-8", "", "en_US.UTF-8", "swedish"},
        {"eo:nb", "", "", "de_DE.UTF-8", "norwegian"},      // a language the game lacks is passed over
        {"en_GB:de", "", "", "de_DE.UTF-8", "english"},     // English is one the game speaks
        {"eo", "", "", "ja_JP.UTF-8", "japanese"},
        {"", "C.UTF-8", "", "ru_RU.UTF-8", "english"},      // LC_ALL rules, and C is no language
        {"", "", "", "C.UTF-8", "english"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " / " + c.all + " / " + c.messages + " / " + c.lang);
        freshFolder();
        const char* values[] = {c.lang, c.language, c.all, c.messages};  // in the order of kNames
        for (int i = 0; i < 4; ++i) {
            if (*values[i]) ::setenv(kNames[i], values[i], 1);
            else ::unsetenv(kNames[i]);
        }
        start();
        EXPECT_EQ(wh::settings.getString("language"), c.chosen);
    }
}

// --locale takes every form the desktop's languages take (a tag, a locale
// name with its code set), read by the same mapping, and wins over the
// desktop's own.
TEST_F(DesktopSession, TheLocaleOptionReadsTheFormsOfTheDesktopsLanguages) {
    const std::pair<const char*, const char*> cases[] = {
        {"zh-CN", "chineseSimplified"},  {"zh_CN.UTF-8", "chineseSimplified"}, {"zh-SG", "chineseSimplified"},
        {"zh-Hans", "chineseSimplified"}, {"zh-Hans-CN", "chineseSimplified"}, {"zh-TW", "chineseTraditional"},
        {"zh_TW", "chineseTraditional"}, {"zh-HK", "chineseTraditional"},     {"zh-Hant", "chineseTraditional"},
        {"zh-Hant-TW", "chineseTraditional"}, {"nb", "norwegian"},            {"nb-NO", "norwegian"},
        {"nb_NO.UTF-8", "norwegian"},    {"nn", "norwegian"},                 {"nn-NO", "norwegian"},
        {"pt_BR", "brazil"},             {"pt-BR", "brazil"},                 {"pt_BR.UTF-8", "brazil"},
        {"pt-PT", "portugal"},           {"pt", "portugal"},                  {"fr_CA", "french"},
        {"de_DE.UTF-8@euro", "german"},  {"en_GB", "english"},                {"C", "english"},
    };
    ::setenv("LANG", "it_IT.UTF-8", 1);
    for (auto [locale, language] : cases) {
        freshFolder();
        options.locale = locale;
        start();
        EXPECT_EQ(wh::settings.getString("language"), language) << locale;
    }
}

}  // namespace
