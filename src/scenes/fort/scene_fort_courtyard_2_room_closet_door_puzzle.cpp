// The closet door: sixteen picture tiles swapped two at a time until each
// lies on its own cell. Solved, the game returns to the room, which opens
// the closet.
#include "library/puzzle_mechanics.h"

namespace wh {

class SceneFortCourtyard2RoomClosetDoorPuzzle : public PuzzleScene {
public:
    SceneFortCourtyard2RoomClosetDoorPuzzle() : PuzzleScene("scene_fort_courtyard_2_room_closet_door_puzzle") {}

    SceneDef define() override { return {}; }

    PuzzleDef puzzle() override {
        return {.layoutKey = kLayout,
                .solvedFlag = "fortCourtyard2RoomClosetDoorPuzzleSolved",
                .solveSound = "unlock1",
                .pause = 600,
                .returnFade = 400,
                .musicBackAtOnce = true};
    }

    void onCreate(const Params&) override {
        grid_.build(*this, view(), {.layoutKey = kLayout,
                                    .homes = gridCells(4, 4, {362, 234}, 100),
                                    .picture = [](int i) {
                                        return "images/puzzles/fort_courtyard_2_room_closet_door/tile_" + std::to_string(i) + ".jpg";
                                    },
                                    .glowPicture = "images/puzzles/chest_1/tile_glow.png",
                                    .onSolved = [this] { solve(); }});
    }

private:
    static constexpr const char* kLayout = "fortCourtyard2RoomClosetDoor";
    SwapTileGrid grid_;
};

WH_REGISTER_SCENE(SceneFortCourtyard2RoomClosetDoorPuzzle, "scene_fort_courtyard_2_room_closet_door_puzzle");
WH_LAYOUT_CHECK("fortCourtyard2RoomClosetDoor",
                [](const json& v) { return rearrangesStart(v, "fortCourtyard2RoomClosetDoor"); });

}  // namespace wh
