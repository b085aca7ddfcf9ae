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
    };
    for (const auto& c : cases) EXPECT_EQ(engine::localeTag(c.language, c.country), c.tag) << c.language << '_' << c.country;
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

TEST_F(DesktopSession, AChineseDesktopStartsInChineseOnTheFirstLaunch) {
    const std::pair<const char*, const char*> cases[] = {
        {"zh_CN.UTF-8", "chineseSimplified"}, {"zh_SG.UTF-8", "chineseSimplified"},
        {"zh_TW.UTF-8", "chineseTraditional"}, {"zh_HK.UTF-8", "chineseTraditional"},
        {"zh_MO", "chineseTraditional"},       {"fr_CA.UTF-8", "french"},
        {"pt_BR.UTF-8", "brazil"},             {"en_GB.UTF-8", "english"},
    };
    for (auto [lang, language] : cases) {
        if (started) wh::shutdownGame();
        started = false;
        fs::remove_all(docs());
        fs::create_directories(docs());
        ::setenv("LANG", lang, 1);
        start();
        EXPECT_EQ(wh::settings.getString("language"), language) << lang;
        EXPECT_EQ(saved(wh::kSettingsFile)["language"], language) << lang;
    }
}

}  // namespace
