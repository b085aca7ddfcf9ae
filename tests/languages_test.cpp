// The language table and the choice of the player's language.
#include "engine/files.h"
#include "library/build_switches.h"
#include "library/library_localization.h"
#include "library/state.h"
#include "tables/table_languages.h"

#include <gtest/gtest.h>

#include <random>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using wh::languages;

// Names of `expected` that `actual` lacks, and of `actual` that `expected`
// lacks, for a failure message.
std::string diff(const std::vector<std::string>& expected, const std::vector<std::string>& actual) {
    std::vector<std::string> missing, extra;
    std::set_difference(expected.begin(), expected.end(), actual.begin(), actual.end(),
                        std::back_inserter(missing));
    std::set_difference(actual.begin(), actual.end(), expected.begin(), expected.end(),
                        std::back_inserter(extra));
    std::ostringstream out;
    out << "missing:";
    for (auto& k : missing) out << ' ' << k;
    out << "; not in english:";
    for (auto& k : extra) out << ' ' << k;
    return out.str();
}

// Loads the game's own language files with the tap words of the build given.
void loadGameLanguages(bool desktop) {
    const bool saved = wh::publishOnDesktop;
    wh::publishOnDesktop = desktop;
    languages.load(wh::dataDir() / "languages");
    wh::publishOnDesktop = saved;
}

class LanguageFiles : public ::testing::Test {
protected:
    void SetUp() override { loadGameLanguages(false); }
    void TearDown() override { loadGameLanguages(wh::publishOnDesktop); }
};

TEST_F(LanguageFiles, EveryLanguageFileLoads) {
    const bool saved = wh::publishOnDesktop;
    wh::publishOnDesktop = false;
    EXPECT_TRUE(languages.load(wh::dataDir() / "languages")) << wh::dataDir();
    wh::publishOnDesktop = saved;
    for (const char* id : wh::kLanguageIds) {
        EXPECT_TRUE(languages.hasLanguage(id)) << id;
        EXPECT_FALSE(languages.keys(id).empty()) << id;
    }
}

// Every key the code fetches is written for english first; every other
// language must then hold exactly the same keys, item ids and hint kinds.
TEST_F(LanguageFiles, EveryLanguageHasTheKeysOfEnglish) {
    const auto keys = languages.keys("english");
    const auto itemIds = languages.itemIds("english");
    const auto kinds = languages.hintKinds("english");
    for (const char* id : wh::kLanguageIds) {
        EXPECT_EQ(languages.keys(id), keys) << id << " texts " << diff(keys, languages.keys(id));
        EXPECT_EQ(languages.itemIds(id), itemIds)
            << id << " items " << diff(itemIds, languages.itemIds(id));
        EXPECT_EQ(languages.hintKinds(id), kinds)
            << id << " hints " << diff(kinds, languages.hintKinds(id));
    }
}

TEST_F(LanguageFiles, EnglishHoldsTheFrameworkKeys) {
    for (const char* key : {"titleHint", "hintsNeedMoreHelp", "hintsWatchVideoForHint",
                            "wrongItemMessage1", "wrongItemMessage2", "wrongItemMessage3",
                            "fastTravelPossible", "btnOkay"}) {
        EXPECT_NE(languages.text("english", key), nullptr) << key;
    }
    const std::vector<std::string> kinds = {"clueCanBeFound",     "clueCanBeUsed",
                                            "interactWithObject", "itemCanBeFound",
                                            "itemCanBeTaken",     "itemCanBeUsed",
                                            "puzzleToBeSolved"};
    EXPECT_EQ(languages.hintKinds("english"), kinds);
    // Items that the satchel can select, from the jungle to the waterfall.
    for (const char* item : {"hatchet", "flint", "crowbar", "log", "brass_key", "bucket",
                             "bucket_water", "amulet", "medallion", "paddle", "ruby", "pewter_key",
                             "gold_key", "brass_dial", "barrel", "bomb", "bomb_2", "gold_ring_1",
                             "gold_ring_4", "crank", "crank_handle", "grappling", "large_crystal",
                             "item_village_hut_2_stone_wall_disc_both",
                             "island_trail_2_altar_gold_object_6", "fort_tower_cabinet_2_object_4"}) {
        EXPECT_NE(languages.itemLabel("english", item), nullptr) << item;
    }
}

TEST_F(LanguageFiles, FixedEnglishTexts) {
    const std::pair<const char*, const char*> fixed[] = {
        {"takeIronKey", "You take the iron key"},
        {"chestIsLocked", "This chest is locked"},
        {"takePewterHandle", "You take the pewter handle"},
        {"takeGoldMedallion", "You take the gold medallion"},
        {"captainStrangeThings", "The captain seemed to collect strange things"},
        {"takeSmallCylinder", "You take the small cylinder"},
        {"shieldMountedSecurely", "The old sword and shield is mounted securely on the wall"},
        {"foundMap", "You found the map!"},
        {"woodSitsInFirepit", "The wood sits in the old fire pit"},
        {"oldFirepit", "An old fire pit sits empty in the damp cave"},
        {"takeBomb", "You carefully take the old bomb"},
        {"takeStoneTablet", "You take the stone tablet"},
        {"takeBarrel", "You take the barrel"},
        {"takeWeight", "You take the heavy weight"},
        {"toolFits", "The tool fits!"},
        {"reccessInFloor", "There is a recess in the wood floor here"},
        {"woodPanelSeparated", "The wood panel appears to be separated here"},
        {"takeSword", "You take the sword"},
        {"handleFits", "The handle fits!"},
        {"handleMissing", "The handle is missing from this door"},
        {"takeWoodPeg", "You take the wood peg"},
        {"takeFaceCarving", "You take the face carving"},
        {"takeWoodPiece", "You take the piece of wood"},
        {"attachRope", "You attach the rope"},
        {"oldPulleys", "These old pulleys have been hanging for years"},
        {"ropeHangs", "The rope hangs loosely in the pulleys"},
        {"hatchTooHeavy", "The hatch is too heavy to lift"},
        {"takeLargeGoldRing", "You take the large gold ring"},
        {"takeStoneGlyph", "You take the stone glyph carving"},
        {"woodenWallRecessed", "The wooden wall is recessed here"},
        {"smallHoleInWall", "There is a small hole in the wall here"},
        {"oldCannon", "The old cannon still points out of the port hole"},
        {"thisDoorLocked", "This door is locked"},
        {"takeRope", "You take the rope"},
        {"waterSeeped", "Water has seeped into the ship's hold"},
        {"partBilgePump", "Part of a bilge pump sits in the water"},
        {"takeCrankTool", "You take the crank tool"},
        {"crowbarWorks", "The crowbar works! The heavy lid falls open"},
        {"crateNailedShut", "The large crate is nailed shut"},
    };
    for (auto& [key, text] : fixed) {
        const std::string* got = languages.text("english", key);
        ASSERT_NE(got, nullptr) << key;
        EXPECT_EQ(*got, text) << key;
    }
}

TEST_F(LanguageFiles, NoTextIsEmptyAndNoPlaceholderIsLeft) {
    for (bool desktop : {false, true}) {
        loadGameLanguages(desktop);
        for (const char* id : wh::kLanguageIds) {
            auto check = [&](const std::string* text, const std::string& key) {
                ASSERT_NE(text, nullptr) << id << ' ' << key;
                EXPECT_FALSE(text->empty()) << id << ' ' << key;
                EXPECT_EQ(text->find('{'), std::string::npos) << id << ' ' << key << ": " << *text;
            };
            for (auto& k : languages.keys(id)) check(languages.text(id, k), k);
            for (auto& k : languages.itemIds(id)) check(languages.itemLabel(id, k), "items." + k);
            for (auto& k : languages.hintKinds(id)) check(languages.hint(id, k), "hints." + k);
        }
    }
}

// The hint dialog appends the location number directly, so each hint text
// must end in its own separator rather than in a letter.
TEST_F(LanguageFiles, HintTextsEndInASeparator) {
    for (const char* id : wh::kLanguageIds) {
        for (auto& kind : languages.hintKinds(id)) {
            const std::string& text = *languages.hint(id, kind);
            const unsigned char last = static_cast<unsigned char>(text.back());
            // A space, or the last byte of a full-width colon or other
            // multi-byte punctuation.
            EXPECT_TRUE(last == ' ' || last >= 0x80 || last == ':') << id << ' ' << kind;
        }
    }
}

// A language copied from English and left untranslated would pass the key
// test; only a few words (names, "OK") may read the same.
TEST_F(LanguageFiles, OtherLanguagesAreTranslated) {
    for (const char* id : wh::kLanguageIds) {
        if (std::string_view(id) == "english") continue;
        int same = 0, total = 0;
        for (auto& k : languages.keys(id)) {
            ++total;
            if (*languages.text(id, k) == *languages.text("english", k)) ++same;
        }
        for (auto& k : languages.itemIds(id)) {
            ++total;
            if (*languages.itemLabel(id, k) == *languages.itemLabel("english", k)) ++same;
        }
        EXPECT_LT(same * 10, total) << id << ": " << same << " of " << total << " as in English";
    }
}

// The bytes of `count` characters of a UTF-8 text from character `from` on.
std::string characters(const std::string& s, size_t from, size_t count) {
    auto next = [&](size_t at) {
        const unsigned char lead = static_cast<unsigned char>(s[at]);
        return std::min(s.size(), at + (lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4));
    };
    size_t begin = 0;
    for (size_t i = 0; i < from && begin < s.size(); ++i) begin = next(begin);
    size_t end = begin;
    for (size_t i = 0; i < count && end < s.size(); ++i) end = next(end);
    return s.substr(begin, end - begin);
}

// The hint button's word and the clue's word differ in every language, so that
// "a clue can be found" never reads as a second hint.
TEST_F(LanguageFiles, HintAndClueAreDifferentWords) {
    for (const char* id : wh::kLanguageIds) {
        const std::string hint = *languages.text(id, "titleHint");
        // The stem: three letters of an alphabet past the capital, whose case
        // (Turkish İ, Cyrillic П) a byte-wise comparison would not fold, or the
        // first two characters of a script without capitals or inflection.
        const bool wide = static_cast<unsigned char>(hint[0]) >= 0xE2;
        const std::string stem = wide ? characters(hint, 0, 2) : characters(hint, 1, 3);
        for (const char* kind : {"clueCanBeFound", "clueCanBeUsed"}) {
            const std::string clue = *languages.hint(id, kind);
            EXPECT_EQ(clue.find(stem), std::string::npos) << id << ": " << hint << " / " << clue;
        }
    }
}

// Words that part of a language's players read amiss and that a new text
// easily brings back: "coger" is vulgar in much of Latin America, and every
// Spanish locale gets the one Spanish file; "tüyo" is Turkish slang. No word
// of any text may begin with them.
TEST_F(LanguageFiles, NoTextUsesAWordItsPlayersReadAmiss) {
    const struct {
        const char* language;
        const char* start;  // lower case
    } avoided[] = {
        {"spanish", "cog"},          // coger, coges, coge, cogido, cogiste, cogerla
        {"spanish", "coj"},          // cojo, coja
        {"turkish", "t\xC3\xBCyo"},  // tüyo, tüyolar, tüyonun
    };
    auto lower = [](std::string s) {
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    for (bool desktop : {false, true}) {
        loadGameLanguages(desktop);
        for (const auto& w : avoided) {
            const std::string start = w.start;
            auto check = [&](const std::string& key, const std::string* text) {
                const std::string low = lower(*text);
                for (size_t at = low.find(start); at != std::string::npos; at = low.find(start, at + 1)) {
                    // A word begins at the text's start or after a byte that is
                    // no letter of any script.
                    const unsigned char before = at == 0 ? ' ' : static_cast<unsigned char>(low[at - 1]);
                    EXPECT_FALSE(before < 0x80 && !std::isalnum(before))
                        << w.language << ' ' << key << ", a word begins \"" << start << "\": " << *text;
                }
            };
            for (auto& k : languages.keys(w.language)) check(k, languages.text(w.language, k));
            for (auto& k : languages.itemIds(w.language)) check("items." + k, languages.itemLabel(w.language, k));
            for (auto& k : languages.hintKinds(w.language)) check("hints." + k, languages.hint(w.language, k));
        }
    }
}

// Korean speaks to the player in one style, the polite one, and calls brass
// one thing throughout.
TEST_F(LanguageFiles, KoreanIsPoliteAndNamesBrassOneWay) {
    const std::string da = "\xEB\x8B\xA4", ni = "\xEB\x8B\x88";  // 다, 니
    auto check = [&](const std::string& key, const std::string& text) {
        for (size_t at = text.find(da); at != std::string::npos; at = text.find(da, at + 1)) {
            const size_t after = at + da.size();
            const bool endsSentence = after == text.size() || std::string(".!?\n").find(text[after]) != std::string::npos;
            const bool polite = at >= 3 && text.compare(at - 3, 3, ni) == 0;
            EXPECT_TRUE(!endsSentence || polite) << key << ": " << text;
        }
        EXPECT_EQ(text.find("\xED\x99\xA9\xEB\x8F\x99"), std::string::npos) << key << ": " << text;  // 황동
    };
    for (auto& k : languages.keys("korean")) check(k, *languages.text("korean", k));
    for (auto& k : languages.itemIds("korean")) check("items." + k, *languages.itemLabel("korean", k));
}

// Names that read as something else: a sports medal, a lorry, a steelyard's
// weight, a doubled word, a label that is not what its banner says.
TEST_F(LanguageFiles, ItemNamesReadAsTheThingMeant) {
    const struct {
        const char* language;
        const char* item;
        const char* notIn;  // must not occur in the label
    } wrong[] = {
        {"korean", "medallion", "\xEB\xA9\x94\xEB\x8B\xAC"},               // 메달
        {"chineseSimplified", "medallion", "\xE5\xA5\x96\xE7\xAB\xA0"},  // 奖章
        {"chineseTraditional", "medallion", "\xE7\x8D\x8E\xE7\xAB\xA0"}, // 獎章
        {"chineseSimplified", "medallion", "\xE9\x87\x91\xE7\x89\x8C"},  // 金牌
        {"chineseTraditional", "medallion", "\xE9\x87\x91\xE7\x89\x8C"}, // 金牌
        {"french", "weight", "Poids lourd"},
        {"turkish", "weight", "A\xC4\x9F\xC4\xB1r a\xC4\x9F\xC4\xB1rl\xC4\xB1k"},  // Ağır ağırlık
        {"arabic", "medallion", "\xD9\x85\xD9\x8A\xD8\xAF\xD8\xA7\xD9\x84\xD9\x8A\xD8\xA9"},  // ميدالية
        {"chineseSimplified", "weight", "\xE7\xA7\xA4\xE7\xA0\xA3"},   // 秤砣, a steelyard's weight
        {"chineseTraditional", "weight", "\xE7\xA7\xA4\xE7\xA0\xA3"},  // 秤砣
    };
    for (const auto& w : wrong) {
        const std::string label = *languages.itemLabel(w.language, w.item);
        EXPECT_EQ(label.find(w.notIn), std::string::npos) << w.language << ' ' << w.item << ": " << label;
    }
    // The Russian flint is the same word on its label and in its banner.
    const std::string flint = *languages.itemLabel("russian", "flint");
    const std::string taken = *languages.text("russian", "takeFlint");
    ASSERT_GE(flint.size(), 4u);
    EXPECT_NE(taken.find(flint.substr(2)), std::string::npos) << flint << " / " << taken;  // past the capital
}

TEST_F(LanguageFiles, TapWordsFollowTheBuild) {
    loadGameLanguages(false);
    const std::string tap = *languages.text("english", "fastTravelPossible");
    EXPECT_EQ(tap.rfind("Tap the map button", 0), 0u) << tap;
    const std::string germanTap = *languages.text("german", "fastTravelPossible");
    loadGameLanguages(true);
    const std::string click = *languages.text("english", "fastTravelPossible");
    EXPECT_EQ(click.rfind("Click the map button", 0), 0u) << click;
    EXPECT_NE(*languages.text("german", "fastTravelPossible"), germanTap);
}

// A small language folder of our own, for the loader's handling of files.
class LanguageLoader : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("wh_languages_" + std::to_string(::getpid()) + "_" +
                                           std::to_string(std::random_device{}()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        fs::remove_all(dir);
        loadGameLanguages(wh::publishOnDesktop);
    }
    void write(const std::string& id, const std::string& content) {
        std::ofstream(dir / (id + ".json"), std::ios::binary) << content;
    }
    fs::path dir;
};

TEST_F(LanguageLoader, MissingAndBrokenFilesLeaveTheirLanguageEmpty) {
    write("english", R"({"a": "A", "items": {"hatchet": "Hatchet"}, "hints": {"k": "K "}})");
    write("french", R"({"a": "A fr", )");  // cut short
    write("german", R"(["not", "an", "object"])");
    EXPECT_FALSE(languages.load(dir));
    EXPECT_TRUE(languages.hasLanguage("english"));
    ASSERT_NE(languages.text("english", "a"), nullptr);
    EXPECT_EQ(*languages.text("english", "a"), "A");
    EXPECT_EQ(*languages.itemLabel("english", "hatchet"), "Hatchet");
    EXPECT_EQ(*languages.hint("english", "k"), "K ");
    for (const char* id : {"french", "german", "danish"}) {
        EXPECT_FALSE(languages.hasLanguage(id)) << id;
        EXPECT_EQ(languages.text(id, "a"), nullptr) << id;
        EXPECT_TRUE(languages.keys(id).empty()) << id;
    }
    EXPECT_EQ(languages.text("english", "b"), nullptr);
    EXPECT_EQ(languages.text("klingon", "a"), nullptr);
}

TEST_F(LanguageLoader, SubTablesAndTapWordsAreNotTexts) {
    write("english", R"({"a": "A", "n": 5, "tapWords": {"Tap": "Tap"},
                         "items": {"x": "X", "y": 1}, "hints": {"k": "K "}})");
    languages.load(dir);
    EXPECT_EQ(languages.keys("english"), std::vector<std::string>{"a"});
    EXPECT_EQ(languages.itemIds("english"), std::vector<std::string>{"x"});
    EXPECT_EQ(languages.hintKinds("english"), std::vector<std::string>{"k"});
}

TEST_F(LanguageLoader, PlaceholdersTakeTheLanguagesWords) {
    write("english", R"({"t": "{Tap} twice, then {tap} again; keep {tapping}",
                         "items": {"x": "{tap}"}, "hints": {"k": "{Tap} "}})");
    write("german", R"({"t": "{Tap}/{tap}/{tapping}",
                        "tapWords": {"Tap": "Tippe", "tap": "tippe", "tapping": "Tippen",
                                     "Click": "Klicke", "click": "klicke", "clicking": "Klicken"}})");
    const bool saved = wh::publishOnDesktop;
    wh::publishOnDesktop = false;
    languages.load(dir);
    EXPECT_EQ(*languages.text("english", "t"), "Tap twice, then tap again; keep tapping");
    EXPECT_EQ(*languages.itemLabel("english", "x"), "tap");
    EXPECT_EQ(*languages.hint("english", "k"), "Tap ");
    EXPECT_EQ(*languages.text("german", "t"), "Tippe/tippe/Tippen");
    wh::publishOnDesktop = true;
    languages.load(dir);
    EXPECT_EQ(*languages.text("english", "t"), "Click twice, then click again; keep clicking");
    EXPECT_EQ(*languages.text("german", "t"), "Klicke/klicke/Klicken");
    wh::publishOnDesktop = saved;
}

// The game's start reads each language when it is first asked for: the same
// texts as a whole load, with the tap words of the build at the time of the
// call, and a broken or missing file leaves its language empty as before.
TEST_F(LanguageLoader, OnDemandReadsWhatTheWholeLoadReads) {
    write("english", R"({"t": "{Tap} here", "items": {"x": "X"}, "hints": {"k": "K "}})");
    write("french", R"({"t": "A fr", )");  // cut short
    write("german", R"({"t": "{Tap}", "tapWords": {"Tap": "Tippe", "Click": "Klicke"}})");
    const bool saved = wh::publishOnDesktop;
    wh::publishOnDesktop = true;
    languages.loadOnDemand(dir);
    wh::publishOnDesktop = false;  // changed after the call: the call's words hold
    EXPECT_EQ(*languages.text("german", "t"), "Klicke");
    EXPECT_EQ(*languages.text("english", "t"), "Click here");
    EXPECT_EQ(*languages.itemLabel("english", "x"), "X");
    EXPECT_EQ(languages.hintKinds("english"), std::vector<std::string>{"k"});
    for (int pass = 0; pass < 2; ++pass)  // asked again, still empty
        for (const char* id : {"french", "danish", "klingon"}) {
            EXPECT_FALSE(languages.hasLanguage(id)) << id;
            EXPECT_EQ(languages.text(id, "t"), nullptr) << id;
        }
    wh::publishOnDesktop = saved;
}

TEST_F(LanguageFiles, EveryLanguageReadOnDemandMatchesTheWholeLoad) {
    wh::LanguageTable whole, onDemand;
    const bool saved = wh::publishOnDesktop;
    for (bool desktop : {false, true}) {
        wh::publishOnDesktop = desktop;
        whole.load(wh::dataDir() / "languages");
        onDemand.loadOnDemand(wh::dataDir() / "languages");
        for (const char* id : wh::kLanguageIds) {
            ASSERT_TRUE(onDemand.hasLanguage(id)) << id;
            const std::vector<std::string> keys = whole.keys(id);
            EXPECT_EQ(onDemand.keys(id), keys) << id;
            EXPECT_EQ(onDemand.itemIds(id), whole.itemIds(id)) << id;
            EXPECT_EQ(onDemand.hintKinds(id), whole.hintKinds(id)) << id;
            for (const std::string& key : keys) EXPECT_EQ(*onDemand.text(id, key), *whole.text(id, key)) << id << " " << key;
            for (const std::string& item : whole.itemIds(id))
                EXPECT_EQ(*onDemand.itemLabel(id, item), *whole.itemLabel(id, item)) << id << " " << item;
        }
    }
    wh::publishOnDesktop = saved;
}

// The settings live in a folder of the test's own, so that saving them is
// seen and touches nothing else.
class Localization : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder of this test alone: ctest runs tests in parallel processes.
        dir = fs::temp_directory_path() / ("wh_localization_" + std::to_string(::getpid()) + "_" +
                                           std::to_string(std::random_device{}()));
        savedFolders = engine::folders();
        savedHook = wh::localization.deviceLanguage;
        loadGameLanguages(false);
        fresh();
    }
    void TearDown() override {
        wh::localization.deviceLanguage = savedHook;
        wh::resetTablesToDefaults();
        if (!savedFolders.documents.empty()) engine::setFolders(savedFolders);
        fs::remove_all(dir);
    }
    // A first run: default settings, nothing saved yet.
    void fresh() {
        fs::remove_all(dir);
        engine::setFolders({dir / "documents", dir / "caches", dir / "temporary"});
        wh::resetTablesToDefaults();
        wh::settings.set("language", "english");
        wh::settings.set("checkDeviceLanguage", true);
    }
    void device(std::string value) {
        wh::localization.deviceLanguage = [value] { return value; };
    }
    // The settings as saved in the documents folder.
    wh::json saved() {
        auto table = wh::loadTable(wh::kSettingsFile);
        return table ? *table : wh::json();
    }
    fs::path dir;
    engine::Folders savedFolders;
    std::function<std::string()> savedHook;
};

TEST_F(Localization, DeviceLanguageOnFirstRun) {
    const std::pair<const char*, const char*> cases[] = {
        {"ar", "arabic"},
        {"ar-SA", "arabic"},
        {"zh-Hans", "chineseSimplified"},
        {"zh_hans", "chineseSimplified"},
        {"ZH-HANS", "chineseSimplified"},
        {"zh-Hant", "chineseTraditional"},
        {"zh_hant", "chineseTraditional"},
        {"zh", "chineseTraditional"},
        {"zh-Hans-CN", "english"},  // a region after the script matches nothing
        {"zh-TW", "english"},
        {"zh_CN", "english"},
        {"da-DK", "danish"},
        {"nl", "dutch"},
        {"fr", "french"},
        {"FR-CA", "french"},
        {"fr_CA", "french"},
        {"de-AT", "german"},
        {"it_IT", "italian"},
        {"ja-JP", "japanese"},
        {"ko", "korean"},
        {"no", "norwegian"},
        {"nb-NO", "english"},
        {"pt-BR", "brazil"},
        {"PT-BR", "brazil"},
        {"pt_br", "portugal"},
        {"pt-PT", "portugal"},
        {"pt", "portugal"},
        {"pt-br-x", "portugal"},
        {"ru-RU", "russian"},
        {"es-419", "spanish"},
        {"sv-SE", "swedish"},
        {"tr", "turkish"},
        {"en-GB", "english"},
        {"en_US", "english"},
        {"", "english"},
        {"f", "english"},
    };
    for (auto& [value, expected] : cases) {
        fresh();
        device(value);
        wh::localization.loadLanguage();
        EXPECT_EQ(wh::settings.getString("language"), expected) << '"' << value << '"';
        EXPECT_EQ(wh::settings.getBool("checkDeviceLanguage", true), false) << value;
        const wh::json file = saved();
        EXPECT_EQ(file.value("language", ""), expected) << value;
        EXPECT_EQ(file.value("checkDeviceLanguage", true), false) << value;
    }
}

TEST_F(Localization, NoMatchKeepsTheLanguageTheSaveHeld) {
    wh::settings.set("language", "swedish");
    device("xx-YY");
    wh::localization.loadLanguage();
    EXPECT_EQ(wh::settings.getString("language"), "swedish");
    EXPECT_FALSE(wh::settings.getBool("checkDeviceLanguage", true));
    EXPECT_FALSE(saved().value("checkDeviceLanguage", true));
}

TEST_F(Localization, AbsentCheckFlagCountsAsTrue) {
    wh::settings.erase("checkDeviceLanguage");
    device("de-DE");
    wh::localization.loadLanguage();
    EXPECT_EQ(wh::settings.getString("language"), "german");
    EXPECT_FALSE(wh::settings.getBool("checkDeviceLanguage", true));
}

TEST_F(Localization, DeviceIsAskedOnlyOnce) {
    int asked = 0;
    wh::localization.deviceLanguage = [&] {
        ++asked;
        return std::string(asked == 1 ? "fr" : "de");
    };
    wh::localization.loadLanguage();
    wh::localization.loadLanguage();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(wh::settings.getString("language"), "french");
}

TEST_F(Localization, OldIdsAreRewritten) {
    // "itailian" is rewritten even when the device is no longer asked.
    wh::settings.set("language", "itailian");
    wh::settings.set("checkDeviceLanguage", false);
    device("ja");
    wh::localization.loadLanguage();
    EXPECT_EQ(wh::settings.getString("language"), "italian");
    EXPECT_EQ(saved().value("language", ""), "italian");

    wh::settings.set("language", "portuguese");
    wh::localization.onModuleLoad();
    EXPECT_EQ(wh::settings.getString("language"), "brazil");
    EXPECT_EQ(saved().value("language", ""), "brazil");

    wh::settings.set("language", "german");
    wh::localization.onModuleLoad();
    EXPECT_EQ(wh::settings.getString("language"), "german");
}

TEST_F(Localization, TextsComeInTheCurrentLanguageWithoutFallback) {
    wh::settings.set("language", "english");
    EXPECT_EQ(wh::getLangText("takeIronKey"), "You take the iron key");
    EXPECT_TRUE(wh::hasLangText("takeIronKey"));
    wh::settings.set("language", "german");
    EXPECT_EQ(wh::getLangText("takeIronKey"), *languages.text("german", "takeIronKey"));
    EXPECT_EQ(wh::getLangText("noSuchKey"), "");
    EXPECT_FALSE(wh::hasLangText("noSuchKey"));
    // A language whose file failed gives nothing, not English.
    wh::settings.set("language", "klingon");
    EXPECT_EQ(wh::getLangText("takeIronKey"), "");
    EXPECT_FALSE(wh::hasLangText("takeIronKey"));
}

TEST_F(Localization, LangNotEnglish) {
    for (const char* id : wh::kLanguageIds) {
        wh::settings.set("language", id);
        EXPECT_EQ(wh::langNotEnglish(), std::string_view(id) != "english") << id;
    }
}

}  // namespace
