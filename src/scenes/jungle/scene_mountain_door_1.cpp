// The stone door in the mountain face behind trail 4: sixteen rune stones and,
// to their right, a circular recess. The amulet wakes the runes; then each
// stone is pressed in or let out, and the four stones of the cave 1 carvings
// open the door: the mountain rumbles and the player is taken back to trail 4,
// where the door swings open.
#include "library/library_core.h"
#include "library/puzzle_mechanics.h"

namespace wh {

class SceneMountainDoor1 : public PuzzleScene {
public:
    SceneMountainDoor1() : PuzzleScene("scene_mountain_door_1") {}

    SceneDef define() override {
        return {
            .pictures = {
                {.name = "runesGlow", .path = "images/puzzles/mountain_door/obj_runes_glow.png", .x = kBoardX, .y = kBoardY,
                 .hidden = true},
                {.name = "amulet", .path = "images/puzzles/mountain_door/obj_amulet.png", .x = kRecessX, .y = kRecessY,
                 .shownIf = "amuletPlaced"},
            },
            .hotspots = {
                // Until the amulet is in, the runes only describe themselves and
                // the stones beneath take no touch.
                {.name = "runeStones", .area = {kBoardX, kBoardY, 400, 400}, .offIf = "amuletPlaced", .describe = "runeStones"},
                {.name = "recess", .area = {kRecessX, kRecessY, 160, 160}, .radius = 80, .offIf = "amuletPlaced",
                 .use = ItemUse{.flag = "amuletPlaced",
                                .expects = "amulet",
                                .sound = "trail4PuzzleAmuletPlace",
                                .showPictures = {"amulet"},
                                .fadeTime = 0,
                                .spotsOff = {"runeStones", "recess"},
                                .afterUse = [this] { wakeRunes(); },
                                .describe = "reccessInRockFace"}},
            },
        };
    }

    PuzzleDef puzzle() override {
        return {.layoutKey = "mountainDoorPuzzle",
                .solvedFlag = "mountainDoorPuzzleCompleted",
                .solveRumble = true,
                .pause = 1500,
                .returnFade = 400,
                .photoUsed = "cave_1_carvings"};
    }

    void onCreate(const Params&) override {
        std::vector<Point> cells;
        for (int i = 0; i < 16; ++i) cells.push_back({262.0 + 100 * (i % 4), 226.0 + 100 * (i / 4)});
        // Stones 4, 5, 11 and 14 in, the other twelve out.
        std::vector<bool> pattern(16, false);
        for (int stone : {4, 5, 11, 14}) pattern[stone - 1] = true;
        grid_.build(*this, view(), {.layoutKey = "mountainDoorPuzzle",
                                    .cells = cells,
                                    .picture = [](int) { return std::string("images/puzzles/mountain_door/tile_shadow.png"); },
                                    .pattern = pattern,
                                    .onSolved = [this] { solve(); }});
        // The glow, the amulet, the covering hot spots and the back button lie over the stones.
        for (const char* p : {"runesGlow", "amulet"}) picture(p)->toFront();
        for (const char* s : {"runeStones", "recess"}) spot(s)->toFront();
        if (backButton) backButton->toFront();
    }

private:
    static constexpr double kBoardX = 412, kBoardY = 376;
    static constexpr double kRecessX = 760, kRecessY = 376;
    ToggleGrid grid_;

    // The runes light up 400 ms after the amulet is set and dim again.
    void wakeRunes() {
        after(400, [this] {
            auto glow = picture("runesGlow");
            engine::scheduler().to(glow, {.alpha = 1.0}, {.time = 1000, .easing = engine::Easing::InSine});
            core.playSoundFX("trail4PuzzleAmuletFlash", 0, 0.7);
            after(1700, [glow] {
                engine::scheduler().to(glow, {.alpha = 0.0}, {.time = 1000, .easing = engine::Easing::OutSine});
            });
        });
    }
};

WH_REGISTER_SCENE(SceneMountainDoor1, "scene_mountain_door_1");
WH_LAYOUT_CHECK("mountainDoorPuzzle", [](const json& v) { return isBoolList(v, 16); });

}  // namespace wh
