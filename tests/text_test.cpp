// Texts on screen: the fonts they open, how long texts wrap in every
// language, and the fonts that stand in for scripts the chosen font lacks.
#include "game_fixture.h"

#include "engine/display.h"
#include "engine/fonts.h"
#include "engine/renderer.h"
#include "engine/scenes.h"
#include "engine/text_layout.h"
#include "library/library_core.h"
#include "library/library_localization.h"
#include "library/state.h"
#include "tables/table_languages.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <set>
#include <string>

using testing_support::GameTest;
using testing_support::inScene;

namespace {

class Fonts : public GameTest {};

// Menu, How to play and a story letter in three scripts, each text drawn:
// the fonts stay few however many sizes were tried, and all of them close
// with the game.
TEST_F(Fonts, StayFewWhileInUseAndCloseAtShutdown) {
    start();
    for (const char* language : {"english", "arabic", "japanese"}) {
        SCOPED_TRACE(language);
        wh::settings.set("language", language);
        for (const char* s : {"scene_main_menu", "scene_settings_how_to_play", "scene_story_intro"}) {
            ASSERT_TRUE(engine::scenes().gotoScene(s));
            wait(50);
            ASSERT_EQ(script({"shot " + (dir.path / "shot.png").string()}).exitCode, 0);
            EXPECT_LE(engine::openFontCount(), engine::kOpenFontLimit);
        }
    }
    // Shrinking a long text size by size opens no font for good.
    auto text = engine::newText(nullptr, {.text = wh::getLangText("howToPlayText"), .width = 300,
                                          .fontSize = 60});
    text->fitInto(0, 100, 8);
    EXPECT_LT(text->drawnSize(), 30);
    EXPECT_LE(engine::openFontCount(), engine::kOpenFontLimit);

    wh::shutdownGame();
    started = false;
    EXPECT_EQ(engine::openFontCount(), 0);
    EXPECT_FALSE(engine::fontLibraryStarted());
    // A later start opens them again.
    start();
    double w = 0, h = 0;
    engine::measureText("Georgia.ttf", 20, "Wrackholm", 0, w, h);
    EXPECT_GT(w, 0);
}

// The launch screen is a picture: the start reads no text library, and the
// first text laid out reads them all in.
TEST_F(Fonts, TheTextLibrariesAreReadInByTheFirstText) {
    auto mapped = [] {
        std::ifstream maps("/proc/self/maps");
        std::set<std::string> found;
        std::string line;
        while (std::getline(maps, line))
            for (const char* name : {"libSDL2_ttf", "libfribidi", "libharfbuzz", "libunibreak"})
                if (line.find(name) != std::string::npos) found.insert(name);
        return found;
    };
    if (engine::textLibrariesReadIn()) GTEST_SKIP() << "an earlier test of this process read them in";
    start();
    EXPECT_EQ(engine::scenes().currentName(), "scene_launch");
    EXPECT_TRUE(mapped().empty());
    EXPECT_FALSE(engine::textLibrariesReadIn());
    ASSERT_TRUE(engine::scenes().gotoScene("scene_main_menu"));
    wait(50);
    ASSERT_EQ(script({"shot " + (dir.path / "shot.png").string()}).exitCode, 0);
    EXPECT_EQ(mapped().size(), 4u);
    EXPECT_TRUE(engine::textLibrariesReadIn());
    double w = 0, h = 0;
    engine::measureText("Georgia.ttf", 20, "Wrackholm", 0, w, h);
    EXPECT_GT(w, 0);
}

// ------------------------------------------------------------ layout

// The characters of a text without its spaces and line feeds.
std::string inked(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c != ' ' && c != '\n') out += c;
    return out;
}

// Every run of every line is drawn with a font that has its characters.
void expectGlyphs(const engine::TextLayout& layout) {
    for (auto& line : layout.lines)
        for (auto& run : line.runs)
            EXPECT_TRUE(engine::faceHasGlyphs(run.face, run.text)) << run.face.file << ": " << run.text;
}

// The long texts of the front end in their fonts and boxes.
struct LongText {
    const char* key;
    const char* font;
    double size, box;
};
const LongText kLongTexts[] = {
    {"howToPlayText", "Georgia.ttf", 24, 880}, {"howToPlayText", "Georgia.ttf", 22, 880},
    {"credits", "Georgia.ttf", 20, 700},       {"storyIntroText", "Georgia.ttf", 26, 700},
    {"storyExitText", "Georgia.ttf", 26, 700}, {"thankYouText", "Georgia.ttf", 24, 820},
    {"fastTravelPossible", "Georgia.ttf", 26, 634},
};

class Layout : public ::testing::Test {
protected:
    void SetUp() override { wh::loadLanguageTable(); }
    void TearDown() override { engine::setTextLanguage(nullptr); }
};

// No wrapped line is wider than its box, no character is lost on the way,
// and no character shows as an empty box, in any language.
TEST_F(Layout, LongTextsOfEveryLanguageFitTheirBoxesWhole) {
    for (const char* language : wh::kLanguageIds) {
        std::string tag = wh::languageTag(language);
        engine::setTextLanguage([tag] { return tag; });
        for (const LongText& t : kLongTexts) {
            SCOPED_TRACE(std::string(language) + " " + t.key + " " + std::to_string(int(t.size)));
            const std::string* text = wh::languages.text(language, t.key);
            ASSERT_NE(text, nullptr);
            auto layout = engine::layoutText(t.font, t.size, *text, t.box);
            std::string lines;
            for (auto& line : layout.lines) {
                EXPECT_LE(line.width, t.box) << line.text;
                double sum = 0;
                for (auto& run : line.runs) sum += run.width;
                EXPECT_DOUBLE_EQ(sum, line.width);
                lines += line.text;
            }
            EXPECT_EQ(inked(lines), inked(*text));
            expectGlyphs(layout);
        }
    }
}

// Korean is set with spaces and breaks only at them: every line of a long
// text ends where a space (or the paragraph) does. Only a word longer than
// the line is split.
TEST_F(Layout, KoreanLinesBreakOnlyBetweenWords) {
    std::string tag = wh::languageTag("korean");
    engine::setTextLanguage([tag] { return tag; });
    std::vector<std::pair<std::string, double>> texts;  // text and box, narrow boxes for many breaks
    for (const LongText& t : kLongTexts) texts.emplace_back(t.key, t.box);
    for (const LongText& t : kLongTexts) texts.emplace_back(t.key, 260);
    for (auto& [key, box] : texts) {
        SCOPED_TRACE(key + " " + std::to_string(int(box)));
        const std::string* text = wh::languages.text("korean", key);
        ASSERT_NE(text, nullptr);
        auto layout = engine::layoutText("Georgia.ttf", 22, *text, box);
        EXPECT_FALSE(layout.splitWords);
        size_t pos = 0;
        for (auto& line : layout.lines) {
            ASSERT_EQ(text->compare(pos, line.text.size(), line.text), 0) << line.text;
            pos += line.text.size();
            if (pos < text->size()) {
                EXPECT_TRUE((*text)[pos] == ' ' || (*text)[pos] == '\n') << "broken after: " << line.text;
            }
            // The spaces the line ends with, and the end of its paragraph.
            while (pos < text->size() && (*text)[pos] == ' ') ++pos;
            if (pos < text->size() && (*text)[pos] == '\n') ++pos;
        }
    }
    // A word longer than the line is split between its syllables.
    auto word = engine::layoutText("Georgia.ttf", 22, "가나다라마바사아자차카타파하가나다라마바사", 120);
    EXPECT_TRUE(word.splitWords);
    EXPECT_GT(word.lines.size(), 1u);
    for (auto& line : word.lines) EXPECT_LE(line.width, 120);
}

// A text with a box is set at the largest size up to its own at which it
// fits: no wider, no taller, no word split; never below the smallest size
// allowed. The box holds for every later text.
TEST_F(Layout, TextsWithABoxAreSetSmallerUntilTheyFit) {
    struct Case {
        const char* label;
        std::string text;
        const char* font;
        double size, wrap, boxW, boxH, minSize;
        bool shrinks;
    };
    const std::string longText = *wh::languages.text("german", "howToPlayText");
    const Case cases[] = {
        {"fits already", "Start", "GeorgiaBold.ttf", 50, 0, 284, 72, 8, false},
        {"one line too wide", "Weitere Spiele", "GeorgiaBold.ttf", 40, 0, 240, 60, 8, true},
        {"wrapped too tall", longText, "Georgia.ttf", 30, 400, 0, 300, 8, true},
        {"a word split by its wrap", "Fortschrittszur\xC3\xBC" "cksetzung...", "GeorgiaBold.ttf", 50, 400, 0, 80, 8, true},
        {"no size fits", std::string(200, 'x'), "Georgia.ttf", 20, 0, 50, 0, 12, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto t = engine::newText(nullptr, {.text = c.text, .width = c.wrap, .font = c.font, .fontSize = c.size});
        t->fitInto(c.boxW, c.boxH, c.minSize);
        EXPECT_EQ(t->fontSize(), c.size);  // the size asked for stays
        const double drawn = t->drawnSize();
        EXPECT_EQ(drawn < c.size, c.shrinks) << drawn;
        EXPECT_GE(drawn, c.minSize);
        auto fits = [&](double size) {
            auto l = engine::layoutText(c.font, size, c.text, c.wrap);
            return (c.boxW <= 0 || l.width <= c.boxW + 0.5) && (c.boxH <= 0 || l.height <= c.boxH + 0.5) &&
                   !l.splitWords;
        };
        if (drawn > c.minSize) {
            EXPECT_TRUE(fits(drawn));
            if (drawn < c.size) {
                EXPECT_FALSE(fits(drawn + 1)) << "not the largest size that fits";
            }
            if (c.boxW > 0) {
                EXPECT_LE(t->linesWidth(), c.boxW + 0.5);
            }
            if (c.boxH > 0) {
                EXPECT_LE(t->height(), c.boxH + 0.5);
            }
        } else {
            EXPECT_FALSE(fits(drawn));
        }
    }
    // A label keeps its box: a longer text is set smaller, a short one at its size again.
    auto label = engine::newText(nullptr, {.text = "Start", .font = "GeorgiaBold.ttf", .fontSize = 50});
    label->fitInto(284, 72);
    EXPECT_EQ(label->drawnSize(), 50);
    label->setText("Einstellungen");
    EXPECT_LT(label->drawnSize(), 50);
    EXPECT_LE(label->width(), 284.5);
    label->setText("Start");
    EXPECT_EQ(label->drawnSize(), 50);
    label->fitInto(0, 0);
    label->setText("Einstellungen");
    EXPECT_EQ(label->drawnSize(), 50);
}

// Every other text, as one line: drawn without empty boxes.
TEST_F(Layout, EveryTextHasItsGlyphs) {
    for (const char* language : wh::kLanguageIds) {
        SCOPED_TRACE(language);
        std::string tag = wh::languageTag(language);
        engine::setTextLanguage([tag] { return tag; });
        auto check = [&](const std::string* text) {
            ASSERT_NE(text, nullptr);
            for (const char* font : {"Georgia.ttf", "GeorgiaBold.ttf"}) expectGlyphs(engine::layoutText(font, 20, *text, 0));
        };
        for (auto& key : wh::languages.keys(language)) check(wh::languages.text(language, key));
        for (auto& id : wh::languages.itemIds(language)) check(wh::languages.itemLabel(language, id));
        for (auto& kind : wh::languages.hintKinds(language)) check(wh::languages.hint(language, kind));
    }
}

// A right-to-left paragraph with a Latin name: the name keeps its own
// direction and a Latin font, the Arabic around it reads from the right.
TEST_F(Layout, MixedDirectionsTakeTheirOwnFontsAndOrder) {
    auto layout = engine::layoutText("Georgia.ttf", 24, "شكرا Wrackholm لك", 0);
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_TRUE(layout.rightToLeft);
    const auto& runs = layout.lines[0].runs;
    // From the left: the last word, the space before it, the name, the first word.
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].text, "لك");
    EXPECT_TRUE(runs[0].rightToLeft);
    EXPECT_EQ(runs[2].text, "Wrackholm");
    EXPECT_FALSE(runs[2].rightToLeft);
    EXPECT_EQ(runs[2].face, engine::primaryFace("Georgia.ttf"));
    EXPECT_EQ(runs[3].text, "شكرا ");
    EXPECT_TRUE(runs[3].rightToLeft);
    EXPECT_NE(runs[3].face, engine::primaryFace("Georgia.ttf"));
    EXPECT_DOUBLE_EQ(runs[2].x, runs[0].width + runs[1].width);

    // A word wider than its box is split, never drawn past the box.
    auto word = engine::layoutText("Georgia.ttf", 24, "Wrackholmwrackholmwrackholm", 120);
    EXPECT_GT(word.lines.size(), 1u);
    for (auto& line : word.lines) EXPECT_LE(line.width, 120);

    // Line feeds end paragraphs; an empty one is an empty line.
    auto paragraphs = engine::layoutText("Georgia.ttf", 20, "one\n\ntwo", 0);
    ASSERT_EQ(paragraphs.lines.size(), 3u);
    EXPECT_EQ(paragraphs.lines[1].text, "");
    EXPECT_GT(paragraphs.height, 2 * paragraphs.lineHeight);
}

// Chinese, Japanese and Korean draw the same characters differently: each
// language takes its own face of the CJK fonts, the game's languages by
// their tags.
TEST_F(Layout, EachCjkLanguageTakesItsOwnFace) {
    struct Case {
        const char* language;
        const char* region;
    };
    const Case cases[] = {{"chineseSimplified", " SC"}, {"chineseTraditional", " TC"}, {"japanese", " JP"},
                          {"korean", " KR"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        std::string tag = wh::languageTag(c.language);
        engine::setTextLanguage([tag] { return tag; });
        for (const char* font : {"Georgia.ttf", "GeorgiaBold.ttf"}) {
            auto layout = engine::layoutText(font, 20, *wh::languages.text(c.language, "btnSettings"), 0);
            ASSERT_FALSE(layout.lines.empty());
            ASSERT_FALSE(layout.lines[0].runs.empty());
            auto f = engine::openFont(layout.lines[0].runs[0].face, 20);
            ASSERT_NE(f, nullptr);
            std::string family = engine::fontFamilyName(f);
            EXPECT_NE(family.find("CJK"), std::string::npos) << family;
            EXPECT_EQ(family.substr(family.size() - 3), c.region) << family;
        }
    }
}

}  // namespace
