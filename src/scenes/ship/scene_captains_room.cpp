// The captain's cabin: a mirror on the wall that slides aside over the gold
// medallion, a skull on the shelf and the sword-and-shield mount over the
// captain's safe, each with a close-up of its own.
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/scene_frame.h"

namespace wh {

// The mirror's x and the flag captainsRoomMirrorMoved together drive this scene. onCreate() layers
// the mirror over the medallion and restores its place, touchMirror() slides it and saves the
// flag, and the medallion's onlyWhen reads the position itself. The skull, the swords and the safe
// only reflect flags here; taps on the skull and the mount lead to other scenes.
class SceneCaptainsRoom : public GameScene {
public:
    SceneCaptainsRoom() : GameScene("scene_captains_room") {}

    SceneDef define() override {
        return {
            .pictures = {
                {.name = "skullOpen", .path = "images/objects/obj_captains_room_skull_open.jpg", .x = 360, .y = 300,
                 .shownIf = "captainsRoomSkullOpen"},
                {.name = "swordsDown", .path = "images/objects/obj_captains_room_swords_down.jpg", .x = 860, .y = 250,
                 .shownIf = "captainsRoomSwordPlaced"},
                {.name = "safeOpen", .path = "images/objects/obj_captains_room_safe_open.jpg", .x = 860, .y = 250,
                 .shownIf = "captainsRoomSafeOpened"},
                {.name = "crankHandle", .path = "images/objects/obj_captains_room_crank_handle.jpg", .x = 860, .y = 250,
                 .shownIf = "captainsRoomSafeOpened", .hiddenIf = "itemCrankHandleTaken"},
                {.name = "mirror", .path = "images/objects/obj_captains_room_mirror.png", .x = kMirrorAt, .y = 216},
            },
            .items = {{.item = "medallion", .path = "images/items/item_medallion.jpg", .x = kMirrorAt, .y = 216,
                       .takenFlag = "itemMedallionTaken", .takeText = "takeGoldMedallion",
                       // Only once the mirror has finished its slide.
                       .onlyWhen = [this] { return picture("mirror")->x == kMirrorAside; }}},
            .hotspots = {
                {.name = "rightEdge", .area = {970, 350, 100, 550}, .move = slideLeft("scene_main_deck_1", Footsteps::None)},
                {.name = "mount", .area = {860, 250, 100, 160}, .move = zoomInto("scene_captains_room_swords", {860, 230})},
                {.name = "skull", .area = {360, 300, 80, 80}, .move = zoomInto("scene_captains_room_skull", {365, 312})},
            },
        };
    }

    void onCreate(const Params&) override {
        auto mirror = picture("mirror");
        // The mirror hangs over the medallion.
        mirror->toFront();
        // Without a medallion picture the mirror simply stays in front.
        if (auto medallion = itemPicture("medallion")) {
            auto& children = view().children;
            for (size_t i = 0; i < children.size(); ++i)
                if (children[i] == medallion) {
                    // toFront() has made the mirror the last child, so moving it leaves the
                    // medallion's index alone: with the medallion at 7, the mirror goes to 8.
                    view().insertAt(i + 1, mirror);
                    break;
                }
        }
        // Exactly the constant that onlyWhen compares with, so the medallion can be taken on a
        // later visit without another slide.
        if (steps.isSet("captainsRoomMirrorMoved")) mirror->x = kMirrorAside;
        listTouchTarget(mirror);
        mirror->addTouchListener([this](const engine::TouchEvent& e) { return touchMirror(e); });
    }

private:
    static constexpr double kMirrorAt = 472, kMirrorAside = 570;

    bool touchMirror(const engine::TouchEvent& e) {
        if (steps.isSet("captainsRoomMirrorMoved")) return false;  // every touch goes through
        if (!shown()) return true;
        auto mirror = picture("mirror");
        // The finger's position counts, not the distance dragged: a move at x 500 starts the
        // slide, one at 460 or 580 does not.
        if (e.phase == engine::TouchPhase::Moved && e.x >= kMirrorAt && e.x <= kMirrorAside) {
            core.playSoundFX("captainsRoomMirror", 0, 0.8);
            // A nudge from an earlier tap may still be moving the same x, and its second half
            // heads back to kMirrorAt.
            engine::scheduler().cancelTweensOf(mirror.get());
            engine::scheduler().to(mirror, {.x = kMirrorAside}, {.time = 300});
            // Set as the slide starts, 300 ms before the mirror arrives. Touches pass through it
            // from now on, and onlyWhen holds the medallion back until x reaches 570.
            steps.set("captainsRoomMirrorMoved");
            saveSteps();
        } else if (e.phase == engine::TouchPhase::Ended && mirror->x == kMirrorAt) {
            // A plain tap nudges the mirror from 472 to 482 and back as a hint that it moves. The
            // test for exactly kMirrorAt keeps a second tap from starting another nudge halfway.
            engine::scheduler().to(mirror, {.x = kMirrorAt + 10}, {.time = 200, .onComplete = [mirror] {
                engine::scheduler().to(mirror, {.x = kMirrorAt}, {.time = 200});
            }});
        }
        return true;
    }
};

WH_REGISTER_SCENE(SceneCaptainsRoom, "scene_captains_room");

}  // namespace wh
