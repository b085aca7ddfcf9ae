// The sword-and-shield mount of the captain's cabin, close up. The sword
// hung in it lowers sword and shield together and uncovers the captain's
// safe; once the safe is solved this close-up opens it over the crank handle.
// A miniature of the safe's dial sits on the closed door.
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/library_inventory.h"
#include "library/library_message.h"
#include "library/puzzle_mechanics.h"
#include "library/scene_frame.h"

namespace wh {

// The saved flags decide how the scene is built: onCreate makes two layers by hand, the dial
// miniature and the mount, and sets them from the flags it finds. During a visit touchShield and
// openSafe animate the same layers, so the built state for a set flag has to equal the end state
// of its animation. Solving the safe runs openSafe through the reward entry.
class SceneCaptainsRoomSwords : public GameScene {
public:
    SceneCaptainsRoomSwords() : GameScene("scene_captains_room_swords") {}

    SceneDef define() override {
        return {
            .pictures = {{.name = "safeClosed", .path = "images/objects/obj_swords_safe_closed.jpg", .x = 515, .y = 360,
                          .hiddenIf = "captainsRoomSafeOpened"}},
            .items = {{.item = "crank_handle", .path = "images/items/item_crank_handle.jpg", .x = 515, .y = 370,
                       .takenFlag = "itemCrankHandleTaken", .revealedBy = "captainsRoomSafeOpened",
                       .takeText = "takeCrankHandle"}},
            .hotspots = {{.name = "safe", .area = {515, 360, 220, 300}, .onlyIf = "captainsRoomSwordPlaced",
                          .offIf = "captainsRoomSafePuzzleCompleted",
                          .move = zoomInto("scene_captains_room_safe", {583, 363})}},
            .rewards = {{.cause = "captainsRoomSafePuzzleCompleted", .effect = "captainsRoomSafeOpened", .delay = 0,
                         .animate = [this] { openSafe(); }}},
        };
    }

    void onCreate(const Params&) override {
        // The closed door lies over the crank handle; the miniature on the door.
        auto door = picture("safeClosed");
        // Moved to the end first, the door cannot shift the handle's index when it is put back in:
        // with the handle at 3, the door goes to 4.
        door->toFront();
        view().insertAt(indexOf(*itemPicture("crank_handle")) + 1, door);
        miniature_ = newLayer();
        miniature_->name = "miniature";
        miniature_->x = 538;
        miniature_->y = 328;
        // The rings keep full-size puzzle coordinates and the layer shrinks them: 538 + 507 * 0.09
        // is about 583.6 and 328 + 384 * 0.09 about 362.6, close to the safe's zoom point.
        miniature_->xScale = miniature_->yScale = 0.09;
        auto angles = settings.getNumbers("captainsRoomSafePuzzle", 4);
        // Drawn from ring 4 down, so that each lower-numbered ring lies on top.
        for (int ring = 4; ring >= 2; --ring) {
            auto p = engine::newImage(miniature_.get(), "images/puzzles/captains_room_safe/ring" + std::to_string(ring) + ".png",
                                      507, 384);
            // Ring 4 takes angles[3] and ring 2 takes angles[1]; angles[0] stays unused, as ring 1
            // is drawn unturned.
            p->rotation = angles[ring - 1];
        }
        engine::newImage(miniature_.get(), "images/puzzles/captains_room_safe/ring1.png", 510, 383);
        bool opened = steps.isSet("captainsRoomSafeOpened");
        miniature_->alpha = opened ? 0 : 1;

        // Sword and shield move as one; the sword takes no touches.
        mount_ = newLayer();
        mount_->name = "mount";
        auto shield = engine::newImage(mount_.get(), "images/objects/obj_swords_shield.png", 515, 360);
        shield->name = "shield";
        sword_ = engine::newImage(mount_.get(), "images/objects/obj_swords_sword.png", 515, 330);
        sword_->name = "sword";
        bool placed = steps.isSet("captainsRoomSwordPlaced");
        sword_->alpha = placed ? 1 : 0;
        // Must equal the end of the slide in touchShield.
        if (placed) mount_->y = 480;
        listTouchTarget(shield);
        shield->addTouchListener([this](const engine::TouchEvent& e) {
            if (e.began() && shown()) touchShield();
            return true;
        });
    }

private:
    std::shared_ptr<engine::Group> miniature_, mount_;
    std::shared_ptr<engine::Image> sword_;

    size_t indexOf(const engine::DisplayObject& o) {
        auto& children = view().children;
        for (size_t i = 0; i < children.size(); ++i)
            if (children[i].get() == &o) return i;
        // No match gives the size, one past the last valid index.
        return children.size();
    }

    // The selected item is tested before the flag, so a wrong item gets its message even after the
    // sword is placed.
    void touchShield() {
        if (currentSelectedItem == "sword") {
            core.playSoundFX("captainsRoomShieldPlaceSword");
            sword_->alpha = 1;
            setSpot("safe", true);
            inventory.removeItemFromInventory("sword");
            // Saved before the slide starts, so a player who leaves early finds the mount already
            // lowered.
            steps.set("captainsRoomSwordPlaced");
            saveSteps();
            after(800, [this] {
                core.playSoundFX("captainsRoomShieldSlide");
                // Starts at 800 ms and ends 2800 ms after the touch.
                engine::scheduler().to(mount_, {.y = 480.0}, {.time = 2000});
            });
            return;
        }
        if (!currentSelectedItem.empty()) {
            message.wrongItem();
            return;
        }
        if (steps.isSet("captainsRoomSwordPlaced")) return;
        message.show(core.getLangText("shieldMountedSecurely"), 5000);
        core.playSoundFX("captainsRoomShieldWontMove", 0, 1.5);
    }

    // The handle can be taken at once, beneath the door still fading.
    void openSafe() {
        revealItem("crank_handle");
        after(600, [this] {
            hidePicture("safeClosed", 500);
            // The miniature is not part of the door picture, so it needs its own fade of the same
            // 500 ms; both are gone 1100 ms after the call.
            engine::scheduler().to(miniature_, {.alpha = 0.0}, {.time = 500});
            core.playSoundFX("metalDoorOpen", 0, 2);
        });
    }
};

WH_REGISTER_SCENE(SceneCaptainsRoomSwords, "scene_captains_room_swords");

}  // namespace wh
