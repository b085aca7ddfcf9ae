// The walkthrough table and the hint button's answer from it.
#include "library/library_hints.h"
#include "library/state.h"
#include "tables/table_languages.h"
#include "tables/table_links.h"
#include "tables/table_walkthrough.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Consecutive rows that share one walkthrough video.
const std::vector<std::pair<int, int>> kSharedVideoRuns = {
    {10, 11},   {13, 14},   {21, 22},   {37, 39},   {57, 58},   {59, 62},   {69, 70},
    {71, 72},   {78, 79},   {104, 105}, {107, 108}, {113, 114}, {116, 117}, {121, 122},
    {125, 126}, {135, 136}, {137, 138}, {150, 151}, {161, 162}, {163, 166}, {171, 173},
    {184, 185}, {187, 188}, {192, 193}, {204, 205}, {206, 211}, {215, 217}, {234, 235},
};

// True when the row and the one after it lie in the same run, so a run's last row gives false: for
// 37 to 39, rows 37 and 38 are true and 39 is false.
bool sharesVideoWithNext(int row) {
    for (auto [first, last] : kSharedVideoRuns)
        if (row >= first && row < last) return true;
    return false;
}

// Rows are numbered from 1 and the vector from 0. A row outside the table makes at() throw instead
// of reading past the end.
const wh::WalkthroughRow& rowAt(int row) { return wh::walkthroughRows().at(row - 1); }

}  // namespace

TEST(WalkthroughTable, RowsInOrder) {
    const auto& rows = wh::walkthroughRows();
    ASSERT_EQ(rows.size(), 239u);
    // One set for the whole table, so a flag repeated within a row is caught as well as one
    // repeated in a later row.
    std::set<std::string> flags;
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& r = rows[i];
        EXPECT_EQ(r.row, int(i) + 1);
        // The two gemstone rows carry a flag for each of two sockets, and either one completes the
        // row.
        const size_t expectedFlags = (r.row == 137 || r.row == 138) ? 2 : 1;
        ASSERT_EQ(r.flags.size(), expectedFlags) << "row " << r.row;
        for (const auto& f : r.flags) {
            EXPECT_FALSE(f.empty()) << "row " << r.row;
            // A flag used twice would make its later row pass over unseen.
            EXPECT_TRUE(flags.insert(f).second) << f << " used twice";
        }
    }
    EXPECT_EQ(rowAt(1).flags[0], "chest1LidOpen");
    EXPECT_EQ(rowAt(137).flags, (std::vector<std::string>{"fortTop3GreenGemstonePlacedAt1",
                                                           "fortTop3GreenGemstonePlacedAt2"}));
    EXPECT_EQ(rowAt(138).flags, (std::vector<std::string>{"fortTop3BlueGemstonePlacedAt1",
                                                           "fortTop3BlueGemstonePlacedAt2"}));
    EXPECT_EQ(rowAt(239).flags[0], "waterfallCave4MapFound");
}

TEST(WalkthroughTable, VideoLinks) {
    const auto& rows = wh::walkthroughRows();
    std::set<std::string> links;
    int nextNumber = 1;
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& r = rows[i];
        links.insert(r.video);
        // A row that goes on with the video before it uses up no number. Rows 10 and 11 both have
        // number 10, so row 12 must have number 11.
        if (i > 0 && r.video == rows[i - 1].video) continue;
        // A new video: the next number in order of first use.
        EXPECT_EQ(r.video, wh::kWalkthroughVideoBase + std::to_string(nextNumber)) << "row " << r.row;
        ++nextNumber;
    }
    // The runs above hold 39 rows that repeat the video before them, and 239 less 39 leaves 200.
    EXPECT_EQ(links.size(), 200u);
    // Stops at 238 because each row is compared with its successor. The check works both ways:
    // rows 58 and 59 belong to neighbouring runs and must differ.
    for (int row = 1; row < 239; ++row)
        EXPECT_EQ(rowAt(row).video == rowAt(row + 1).video, sharesVideoWithNext(row))
            << "rows " << row << " and " << row + 1;
    // Only consecutive rows share a video.
    std::map<std::string, int> lastRowOf;
    // A video seen before must have been seen last on the row just above. A link that returned
    // after a gap would fail here.
    for (const auto& r : rows) {
        auto it = lastRowOf.find(r.video);
        if (it != lastRowOf.end()) {
            EXPECT_EQ(it->second, r.row - 1) << r.video;
        }
        lastRowOf[r.video] = r.row;
    }
}

TEST(WalkthroughTable, KindsAndLocations) {
    std::map<std::string, int> kinds;
    std::set<int> locations;
    for (const auto& r : wh::walkthroughRows()) {
        ++kinds[r.kind];
        locations.insert(r.location);
    }
    const std::map<std::string, int> expected = {
        {"itemCanBeFound", 87},  {"itemCanBeUsed", 82},    {"clueCanBeUsed", 25},
        {"interactWithObject", 19}, {"puzzleToBeSolved", 11}, {"clueCanBeFound", 11},
        {"itemCanBeTaken", 4},
    };
    // The counts add up to the 239 rows. Comparing whole maps also catches a misspelt kind, which
    // would show up as an extra key.
    EXPECT_EQ(kinds, expected);

    std::set<int> expectedLocations;
    for (int n = 1; n <= 70; ++n)
        if (n != 6 && n != 17 && n != 37 && n != 40 && n != 46 && n != 56) expectedLocations.insert(n);
    // The six numbers left out above are places that no row names; 70 less 6 gives the 64 checked
    // next.
    EXPECT_EQ(locations, expectedLocations);
    EXPECT_EQ(locations.size(), 64u);
}

// The hint answer. Each test starts from an empty progress table in English.
class HintsTest : public ::testing::Test {
protected:
    // Loaded once for the whole suite, so a test that loads another table must put this one back
    // before it ends.
    static void SetUpTestSuite() { wh::loadLanguageTable(); }

    void SetUp() override {
        // Settings and progress are global to the test program. They are copied here and put back
        // in TearDown, so that no test leaves its language or flags to the next.
        savedSettings_ = wh::settings.data;
        savedSteps_ = wh::steps.data;
        wh::steps.data = wh::json::object();
        useLanguage("english");
    }
    void TearDown() override {
        wh::settings.data = savedSettings_;
        wh::steps.data = savedSteps_;
    }

    static void useLanguage(const std::string& lang) { wh::settings.data["language"] = lang; }

    // Sets the flags of rows 1 to `last`.
    static void completeRowsThrough(int last) {
        // The first flag is enough even for rows 137 and 138, which are done as soon as one of
        // their two flags is set.
        for (int row = 1; row <= last; ++row) wh::steps.set(rowAt(row).flags[0]);
    }

    static std::string englishText(const char* kind, int location) {
        const std::string* hint = wh::languages.hint("english", kind);
        EXPECT_NE(hint, nullptr) << kind;
        // The place number follows the hint text directly, so any space between them has to come
        // from the language's own text. A missing hint is reported above and then read as empty,
        // which avoids following a null pointer.
        return (hint ? *hint : std::string()) + std::to_string(location);
    }

private:
    wh::json savedSettings_;
    wh::json savedSteps_;
};

TEST_F(HintsTest, NewGameAnswersWithTheFirstRow) {
    const wh::HintAnswer a = wh::hints.findNext();
    EXPECT_EQ(a.row, 1);
    EXPECT_EQ(a.text, englishText("puzzleToBeSolved", 2));
    EXPECT_EQ(a.link, rowAt(1).video);
    // Checks the link against a fixed number too, as the line above would also pass if the table
    // itself were wrong.
    EXPECT_EQ(a.link, std::string(wh::kWalkthroughVideoBase) + "1");
}

TEST_F(HintsTest, RowsPassOverAsTheirFlagsAreSet) {
    // Walking the whole game in order: each row is current until its flag is set.
    for (const auto& r : wh::walkthroughRows()) {
        const wh::HintAnswer a = wh::hints.findNext();
        // Stops at the first wrong row, since the rows after it would only repeat the failure.
        ASSERT_EQ(a.row, r.row);
        EXPECT_EQ(a.text, englishText(r.kind.c_str(), r.location)) << "row " << r.row;
        EXPECT_EQ(a.link, r.video) << "row " << r.row;
        // Sets the last flag where completeRowsThrough sets the first, so the walk passes the
        // gemstone rows by their second socket.
        wh::steps.set(r.flags.back());
    }
}

TEST_F(HintsTest, StepsDoneAheadArePassedOverWhenTheirTurnComes) {
    wh::steps.set("vinesCut");  // row 3
    wh::steps.set("itemLogTaken");  // row 5
    EXPECT_EQ(wh::hints.findNext().row, 1);
    wh::steps.set("chest1LidOpen");
    // Rows 3 and 5 stay unseen until the rows before them are done. Row 1 leads to 2, row 2 then
    // leads past 3 to 4, and row 4 leads past 5 to 6.
    EXPECT_EQ(wh::hints.findNext().row, 2);
    wh::steps.set("itemHatchetTaken");
    EXPECT_EQ(wh::hints.findNext().row, 4);
    wh::steps.set("itemCrowbarTaken");
    EXPECT_EQ(wh::hints.findNext().row, 6);
}

TEST_F(HintsTest, OnlyATrueFlagCountsAsDone) {
    // The last value is a JSON null. A false, a null, the text "true" and the number 1 must all
    // leave row 1 current, so a flag counts only as a JSON true.
    for (const wh::json& value : {wh::json(false), wh::json("true"), wh::json(1), wh::json()}) {
        wh::steps.data = wh::json::object();
        wh::steps.data["chest1LidOpen"] = value;
        EXPECT_EQ(wh::hints.findNext().row, 1) << value.dump();
    }
    wh::steps.data["chest1LidOpen"] = true;
    // A flag that is present but false leaves its row open, just like one that is absent.
    wh::steps.data["itemHatchetTaken"] = false;
    EXPECT_EQ(wh::hints.findNext().row, 2);
}

TEST_F(HintsTest, GemstoneRowsTakeEitherSocket) {
    struct Case {
        std::vector<const char*> flags;
        int expectedRow;
    };
    // The blue stone alone leaves row 137 current, because green comes first in the table; once
    // green is placed as well, 138 is passed over and 139 is next. Green alone moves on to 138.
    const Case cases[] = {
        {{}, 137},
        {{"fortTop3BlueGemstonePlacedAt2"}, 137},
        {{"fortTop3BlueGemstonePlacedAt2", "fortTop3GreenGemstonePlacedAt1"}, 139},
        {{"fortTop3GreenGemstonePlacedAt2"}, 138},
        {{"fortTop3GreenGemstonePlacedAt1", "fortTop3BlueGemstonePlacedAt1"}, 139},
        {{"fortTop3GreenGemstonePlacedAt2", "fortTop3BlueGemstonePlacedAt2"}, 139},
    };
    for (const Case& c : cases) {
        wh::steps.data = wh::json::object();
        completeRowsThrough(136);
        std::string label;
        for (const char* f : c.flags) {
            wh::steps.set(f);
            label += std::string(f) + " ";
        }
        const wh::HintAnswer a = wh::hints.findNext();
        EXPECT_EQ(a.row, c.expectedRow) << label;
    }
    // Rows 137 and 138 share one video; both point at it.
    wh::steps.data = wh::json::object();
    completeRowsThrough(136);
    // With neither stone placed the current row is 137, so comparing with row 138's link passes
    // only if the two are the same.
    EXPECT_EQ(wh::hints.findNext().link, rowAt(138).video);
}

TEST_F(HintsTest, EveryFlagSetKeepsTheLastRow) {
    completeRowsThrough(238);
    EXPECT_EQ(wh::hints.findNext().row, 239);
    // The map is found without a flag, but should it ever be set, the last
    // row stays current rather than no row at all.
    wh::steps.set("waterfallCave4MapFound");
    const wh::HintAnswer a = wh::hints.findNext();
    EXPECT_EQ(a.row, 239);
    EXPECT_EQ(a.text, englishText("itemCanBeFound", 70));
    EXPECT_EQ(a.link, rowAt(239).video);
}

TEST_F(HintsTest, LanguageWithoutHintsFallsBackWithASpace) {
    useLanguage("noSuchLanguage");
    // The fallback text brings its own space before the place number, here the 2 of row 1. Only
    // the text falls back: the row and its link do not depend on the language.
    EXPECT_EQ(wh::hints.findNext().text, "No hint found 2");
    completeRowsThrough(4);  // row 5 is done at place 12
    const wh::HintAnswer a = wh::hints.findNext();
    EXPECT_EQ(a.row, 5);
    EXPECT_EQ(a.text, "No hint found 12");
    EXPECT_EQ(a.link, rowAt(5).video);
}

TEST_F(HintsTest, KindMissingFromALanguageFallsBackWithASpace) {
    // A language that has some hint texts but not the one needed.
    const fs::path dir =
        fs::temp_directory_path() / ("wrackholm_hints_test_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    {
        // The unnamed stream is closed at the end of this statement, so the file is complete
        // before load() reads it.
        std::ofstream(dir / "english.json")
            << R"({"hints": {"itemCanBeFound": "Look around place "}})";
    }
    // The expected fallback needs this load to replace the English hints read in earlier, as those
    // include a text for puzzles.
    wh::languages.load(dir);
    const wh::HintAnswer first = wh::hints.findNext();  // row 1, a puzzle
    wh::steps.set("chest1LidOpen");
    const wh::HintAnswer second = wh::hints.findNext();  // row 2, an item
    // Both answers are already held as copies, so the shared table can be restored and the
    // directory removed before anything is checked.
    wh::loadLanguageTable();
    fs::remove_all(dir);

    EXPECT_EQ(first.text, "No hint found 2");
    // Here the space comes from the hint text in the file, and the 2 is the place of row 2.
    EXPECT_EQ(second.text, "Look around place 2");
}
