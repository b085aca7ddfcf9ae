// The room behind the second courtyard's gate: a crate nailed shut that the
// crowbar pries open, and a closet whose door carries a tile puzzle, drawn
// small on it. Solved, the closet opens on the return and shows the dynamite.
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/puzzle_mechanics.h"
#include "library/scene_frame.h"

namespace wh {

// Runs the closet from one flag, kOpen, which hides the door, reveals the dynamite, switches off
// the closet spot and blanks the miniature. The puzzle's solved flag is the cause, kOpen the
// effect, and closetOpens the animation between them. The miniature is built by hand in onCreate
// from the layout saved by the puzzle scene, so beforeShow and closetOpens have to look after its
// visibility themselves.
class SceneFortCourtyard2Room : public GameScene {
public:
    SceneFortCourtyard2Room() : GameScene("scene_fort_courtyard_2_room") {}

    SceneDef define() override {
        return {
            .pictures = {
                {.name = "closetDoor", .path = "images/objects/obj_fort_courtyard_2_room_closet_closed.jpg", .x = 598,
                 .y = 360, .hiddenIf = kOpen},
                {.name = "crateOpen", .path = "images/objects/obj_fort_courtyard_2_room_crate_open.png", .x = 412,
                 .y = 458, .shownIf = "fortCourtyard2RoomCrateOpen"},
                {.name = "crateMoved", .path = "images/objects/obj_fort_courtyard_2_room_crate_moved.png", .x = 399,
                 .y = 408, .hidden = true},
            },
            .items = {
                {.item = "dynamite", .path = "images/items/item_dynamite.jpg", .x = 705, .y = 435,
                 .takenFlag = "itemDynamiteTaken", .revealedBy = kOpen, .takeText = "takeDynamite"},
            },
            .hotspots = {
                {.name = "crate", .area = {400, 430, 180, 150},
                 .use = ItemUse{.flag = "fortCourtyard2RoomCrateOpen",
                                .whenDone = [this] { move(zoomInto("scene_fort_courtyard_2_room_crate_inside", {400, 400})); },
                                .expects = "crowbar",
                                .keepsItem = true,
                                .sound = "hole1PryOpenCrate",
                                .factor = 0.8,
                                .text = "crowbarWorks",
                                .showPictures = {"crateOpen"},
                                .fadeTime = 400,
                                .rattle = RattleKind::NailedCrate,
                                .rattlePicture = "crateMoved"}},
                {.name = "closet", .area = {756, 353, 130, 130}, .offIf = kOpen,
                 .move = zoomInto("scene_fort_courtyard_2_room_closet_door_puzzle", {765, 359})},
                {.name = "rightEdge", .area = {940, 420, 160, 450},
                 .move = fadeTo("scene_fort_courtyard_2", Footsteps::Stone)},
            },
            .rewards = {
                {.cause = "fortCourtyard2RoomClosetDoorPuzzleSolved", .effect = kOpen, .delay = 0,
                 .animate = [this] { closetOpens(); }},
            },
        };
    }

    void onCreate(const Params&) override {
        // The dynamite lies behind the closet door and its miniature.
        picture("closetDoor")->toFront();
        // The tiles keep their full-size puzzle coordinates and the group shrinks them: a tile
        // stored at 362, 234 appears at 714 + 36.2 = 750.2 and 313 + 23.4 = 336.4.
        miniature_ = miniatureGroup(view(), 714, 313, 0.1, 0.1);
        miniature_->name = "closetMiniature";
        auto tiles = settings.getPoints(kLayout, 16);
        // Point i belongs to tile i + 1, because the image files count from 1.
        for (int i = 0; i < 16; ++i)
            engine::newImage(miniature_.get(), "images/puzzles/fort_courtyard_2_room_closet_door/tile_" + std::to_string(i + 1) + ".jpg",
                             tiles[i].x, tiles[i].y);
        // This comes last: the raised door and the new miniature would otherwise lie above the tap
        // areas.
        for (auto& hs : definition().hotspots) spot(hs.name)->toFront();
    }

    // The miniature is not in the picture list, so the closet door's hiddenIf rule is repeated
    // here by hand.
    void beforeShow(const Params&) override { miniature_->alpha = steps.isSet(kOpen) ? 0 : 1; }

private:
    // The puzzle scene uses the same key; if the two differed, the small tiles would no longer
    // follow the puzzle.
    static constexpr const char* kLayout = "fortCourtyard2RoomClosetDoor";
    static constexpr const char* kOpen = "fortCourtyard2RoomClosetDoorOpen";
    std::shared_ptr<engine::Group> miniature_;

    // The dynamite can be taken at once; the door fades 600 ms later.
    void closetOpens() {
        // Switched off first, so that a tap during the opening does not lead back into the puzzle.
        setSpot("closet", false);
        itemPicture("dynamite")->alpha = 1;
        after(600, [this] {
            core.playSoundFX("shipDoorOpen");
            hidePicture("closetDoor", 600);
            // Same 600 ms as the door, so the tiles vanish together with it.
            engine::scheduler().to(miniature_, {.alpha = 0.0}, {.time = 600});
        });
    }
};

WH_REGISTER_SCENE(SceneFortCourtyard2Room, "scene_fort_courtyard_2_room");

}  // namespace wh
