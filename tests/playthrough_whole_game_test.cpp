// The whole game, played as a player would from a new game to the thank-you
// screen: the launch splash, Start and the opening letter, then every
// stretch of the walkthrough in row order, nothing seeded. It proves the game
// can be finished, and that what it leaves on disk loads again.
#include "playthrough_rows.h"

using namespace playthrough;
using nlohmann::json;

namespace {

struct Stretch {
    int first, last;
    void (*play)(Playthrough&);
};

// Every stretch in walkthrough order; together they cover rows 1 to 239.
const std::vector<Stretch>& stretches() {
    static const std::vector<Stretch> all = {
        {1, 26, playRows1To26},       {27, 42, playRows27To42},     {43, 45, playRows43To45},
        {46, 63, playRows46To63},     {64, 65, playRows64To65},     {66, 68, playRows66To68},
        {69, 72, playRows69To72},     {73, 81, playRows73To81},     {82, 88, playRows82To88},
        {89, 99, playRows89To99},     {100, 102, playRows100To102}, {103, 106, playRows103To106},
        {107, 109, playRows107To109}, {110, 114, playRows110To114}, {115, 117, playRows115To117},
        {118, 119, playRows118To119}, {120, 122, playRows120To122}, {123, 136, playRows123To136},
        {137, 151, playRows137To151}, {152, 157, playRows152To157}, {158, 159, playRows158To159},
        {160, 162, playRows160To162}, {163, 179, playRows163To179}, {180, 180, playRows180To180},
        {181, 185, playRows181To185}, {186, 190, playRows186To190}, {191, 193, playRows191To193},
        {194, 198, playRows194To198}, {199, 202, playRows199To202}, {203, 213, playRows203To213},
        {214, 221, playRows214To221}, {222, 224, playRows222To224}, {225, 231, playRows225To231},
        {232, 237, playRows232To237}, {238, 239, playRows238To239},
    };
    return all;
}

}  // namespace

TEST(WholeGameStretches, CoverEveryRowOnceInOrder) {
    int next = 1;
    for (auto& s : stretches()) {
        EXPECT_EQ(s.first, next) << "a gap or an overlap before row " << s.first;
        EXPECT_LE(s.first, s.last);
        next = s.last + 1;
    }
    EXPECT_EQ(next - 1, static_cast<int>(wh::walkthroughRows().size()));
}

namespace {

struct WindowSize {
    const char* label;
    int w, h;
};

void PrintTo(const WindowSize& size, std::ostream* out) { *out << size.label; }

// The whole game at 4:3, where the canvas shows whole, and on the wide
// windows that cut its top and bottom, where the ways along them are tapped
// at their middle by the visible edges.
const WindowSize kWindowSizes[] = {{"1024x768", 1024, 768}, {"1920x1080", 1920, 1080}, {"2048x1024", 2048, 1024}};

class WholeGame : public Playthrough, public testing::WithParamInterface<WindowSize> {};

}  // namespace

TEST_P(WholeGame, FromANewGame) {
    options.windowWidth = GetParam().w;
    options.windowHeight = GetParam().h;
    newGame();
    if (HasFatalFailure()) return;

    // The last row, the map in cave 4, is never marked done: it stays the
    // hint's answer after the ending.
    const int lastRow = static_cast<int>(wh::walkthroughRows().size());
    for (auto& s : stretches()) {
        SCOPED_TRACE("rows " + std::to_string(s.first) + " to " + std::to_string(s.last));
        s.play(*this);
        if (HasFatalFailure()) return;
        for (int k = 1; k <= std::min(s.last, lastRow - 1); ++k)
            ASSERT_TRUE(rowDone(k)) << "row " << k << " (" << row(k).flags[0] << ") not saved";
        if (s.last < lastRow) expectStretchEnd();
    }

    // The ending: the thank-you screen with the island soundtrack, every row
    // but the last done, the hint naming the last.
    ASSERT_EQ(scene(), "scene_thank_you");
    EXPECT_TRUE(engine::audio().isPlaying(wh::kChannelIsland));
    EXPECT_FALSE(rowDone(lastRow));
    EXPECT_EQ(wh::hints.findNext().row, lastRow);
    EXPECT_EQ(saved("table_settings.json")["currentScene"], "scene_thank_you");

    // The save files load again to the same state.
    std::map<std::string, json> before;
    for (const char* t : {"table_steps.json", "table_items.json", "table_map.json", "table_slideshow.json"})
        before[t] = saved(t);
    quitAndContinue([] {});
    if (HasFatalFailure()) return;
    ASSERT_TRUE(waitUntil([&] { return scene() == "scene_thank_you"; }, 3000));
    for (auto& [t, value] : before) EXPECT_EQ(saved(t), value) << t;
    EXPECT_EQ(wh::hints.findNext().row, lastRow);
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, WholeGame, testing::ValuesIn(kWindowSizes),
                         [](const testing::TestParamInfo<WindowSize>& info) { return std::string("At") + info.param.label; });
