// The side cave beside the first: the ladder leans here, and a machine with
// two markers on a scale, drawn small where its close-up left them. Once the
// machine is solved, the next visit slides a stone door aside and uncovers
// the second half of the temple's wall tablet.
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/puzzle_mechanics.h"
#include "scenes/village/cave_machine.h"

namespace wh {

// Shows the side cave with a small copy of the machine's two markers, opens the machine's close-up
// on a tap, and rewards the solved machine with the second tablet half. The puzzle scene and this
// one share state through the caveMachine keys: the saved marker positions place the miniature,
// and kSolved hides the button picture, shuts the way to the close-up and causes the door reward.
// That reward has kDoorMoved as its effect, the flag that reveals the tablet and decides where
// beforeShow() puts the door.
class SceneWaterfallCave2 : public GameScene {
public:
    SceneWaterfallCave2() : GameScene("scene_waterfall_cave_2") {}

    SceneDef define() override {
        return {
            .stillSky = 175,
            .ambience = {{.sound = "caveDripping", .factor = 0.2, .fromChannel = 9, .fadeOut = 400}},
            .pictures = {
                {.name = "buttonUp", .path = "images/objects/obj_waterfall_cave_2_button_up.jpg", .x = 600, .y = 330,
                 .hiddenIf = caveMachine::kSolved},
                {.name = "gear", .path = "images/objects/obj_waterfall_cave_2_gear.jpg", .x = 690, .y = 262,
                 .shownIf = caveMachine::kGearPlaced},
                {.name = "door", .path = "images/objects/obj_waterfall_cave_2_door.png", .x = kDoorClosedX, .y = 470},
            },
            .items = {
                {.item = "clue_island_temple_room_top_wall_tablet_2",
                 .path = "images/items/item_clue_island_temple_room_top_wall_tablet_2.jpg", .x = kDoorClosedX, .y = 470,
                 .takenFlag = "itemClueIslandTempleRoomTopWallTablet2Taken", .revealedBy = kDoorMoved,
                 .takeText = "takeStoneTablet", .itemType = "clue",
                 .joinedIf = "itemClueIslandTempleRoomTopWallTablet1Taken",
                 .otherHalf = "clue_island_temple_room_top_wall_tablet_1",
                 .joinedItem = "clue_island_temple_room_top_wall_tablet_both"},
                {.item = "ladder", .path = "images/items/item_ladder.jpg", .x = 250, .y = 450,
                 .takenFlag = "itemLadderTaken", .takeText = "takeLadder"},
            },
            .hotspots = {
                {.name = "pathLeft", .area = {50, 384, 100, 560},
                 .move = Move{.to = "scene_waterfall_cave_1", .kind = MoveKind::SlideRight}},
                {.name = "machine", .area = {651, 293, 130, 90}, .onTap = [this] { machine(); }},
            },
            .rewards = {
                {.cause = caveMachine::kSolved, .effect = kDoorMoved, .delay = 600, .animate = [this] { doorSlides(); }},
            },
        };
    }

    void onCreate(const Params&) override {
        // The miniature of the machine's markers, at the close-up's own
        // coordinates; then the door over the tablet, the ladder, the spots.
        miniature_ = miniatureGroup(view(), 547.5, 210, 0.17, 0.17);
        miniature_->name = "machineMiniature";
        auto at = caveMachine::positions();
        auto m1 = engine::newImage(miniature_.get(), caveMachine::kMarker1, at[0], caveMachine::kMarkerY);
        m1->name = "miniatureMarker1";
        auto m2 = engine::newImage(miniature_.get(), caveMachine::kMarker2, at[1], caveMachine::kMarkerY);
        m2->name = "miniatureMarker2";
        engine::newImage(miniature_.get(), caveMachine::kShadow, caveMachine::kShadowX, caveMachine::kMarkerY);
        // Each toFront() call lifts its object above those lifted before it, so this order
        // matters: the door first, then the ladder, and the spots above both.
        picture("door")->toFront();
        itemPicture("ladder")->toFront();
        for (auto& hs : definition().hotspots) spot(hs.name)->toFront();
    }

    // The definition places the door at the closed position, so the flag has to be read again
    // before each showing. With kDoorMoved set the door starts at 780, otherwise at 638.
    void beforeShow(const Params&) override {
        bool moved = steps.isSet(kDoorMoved);
        picture("door")->x = moved ? kDoorOpenX : kDoorClosedX;
    }

private:
    static constexpr const char* kDoorMoved = "waterfallCave2MachineDoorMoved";
    // The tablet is drawn at kDoorClosedX too, so the closed door covers it exactly. Sliding from
    // 638 to 780 moves the door 142 units to the right; change the tablet's place and the door's
    // together.
    static constexpr double kDoorClosedX = 638, kDoorOpenX = 780;
    std::shared_ptr<engine::Group> miniature_;

    void machine() {
        // The spot uses onTap instead of a fixed move because the flag must be tested at the
        // moment of the tap.
        if (steps.isSet(caveMachine::kSolved)) return;
        move(zoomInto("scene_waterfall_cave_2_machine_puzzle", {651, 293}, 4));
    }

    void doorSlides() {
        revealItem("clue_island_temple_room_top_wall_tablet_2");
        core.playSoundFX("slideObject3");
        // The slide carries the visit's tag, which ties it to this visit. A later visit doesn't
        // depend on the slide having finished, since beforeShow() sets the door from the flag.
        engine::scheduler().to(picture("door"), {.x = kDoorOpenX},
                               {.time = 2000, .tag = engine::scenes().visitTag()});
    }
};

WH_REGISTER_SCENE(SceneWaterfallCave2, "scene_waterfall_cave_2");

}  // namespace wh
