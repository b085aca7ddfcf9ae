// The floor of the crew bunks, close up. A button in the floor opens a panel
// for a moment; the cannonball set on it keeps the panel open over a recess
// where the crank tool fits. Three turns of the crank slide the trap door
// aside; the first already shows the sword beneath it. A close-up with the
// ship's music, not a puzzle: nothing but its flags is saved.
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/library_inventory.h"
#include "library/library_message.h"
#include "library/scene_frame.h"

namespace wh {

class SceneCrewBunksTrapDoor : public GameScene {
public:
    SceneCrewBunksTrapDoor() : GameScene("scene_crew_bunks_trap_door") {}

    SceneDef define() override {
        SceneDef d{
            .pictures = {
                {.name = "buttonDown", .path = "images/objects/obj_crew_bunks_trap_button_down.jpg", .x = 350, .y = 470,
                 .hidden = true},
                {.name = "cannonball", .path = "images/objects/obj_crew_bunks_trap_cannonball_placed.jpg", .x = 350, .y = 440,
                 .shownIf = "crewBunksCannonballPlaced"},
                {.name = "panel", .path = "images/objects/obj_crew_bunks_trap_floor_panel.png", .x = kPanelClosed.x,
                 .y = kPanelClosed.y, .hiddenIf = "crewBunksCannonballPlaced"},
                {.name = "floorMask", .path = "images/objects/obj_crew_bunks_trap_floor_mask.jpg", .x = 640, .y = 700},
            },
            .items = {
                // Where the trap door lay.
                {.item = "sword", .path = "images/items/item_sword.jpg", .x = 660, .y = 300, .takenFlag = "itemSwordTaken",
                 .revealedBy = "crewBunksTrapDoorOpen", .takeText = "takeSword", .below = "trapDoor"},
            },
            .hotspots = {
                {.name = "recess", .area = {630, 500, 170, 180}, .offIf = "crewBunksTrapDoorOpen", .onTap = [this] { recess(); }},
                {.name = "trapDoor", .area = {660, 300, 400, 200}, .offIf = "crewBunksTrapDoorOpen",
                 .describe = "woodPanelSeparated"},
                {.name = "floorButton", .area = {350, 470, 150, 160}, .onTap = [this] { floorButton(); }},
            },
            .wideShift = -50,
        };
        for (int k = 1; k <= 4; ++k)
            d.pictures.push_back({.name = "crank" + std::to_string(k),
                                  .path = "images/objects/obj_crew_bunks_trap_crank_" + std::to_string(k) + ".jpg",
                                  .x = 630, .y = 500, .shownIf = k == 1 ? "crewBunksCrankPlaced" : "", .hidden = k > 1});
        d.pictures.push_back({.name = "trapDoor", .path = "images/objects/obj_crew_bunks_trap_door.png", .x = kTrapDoorX,
                              .y = 309, .hiddenIf = "crewBunksTrapDoorOpen"});
        return d;
    }

private:
    static constexpr engine::Vec2 kPanelClosed{634, 541};
    static constexpr engine::Vec2 kPanelOpen{654, 645};
    static constexpr double kTrapDoorX = 655;
    static constexpr double kTurn = 109;

    // The closing step of the last press cycle, kept from visit to visit; it
    // is only ever cancelled, which is harmless once its visit is over.
    engine::Handle pendingClose_;

    double panelY(double y) const { return y + viewShift(); }

    void slidePanel(engine::Vec2 to) {
        engine::scheduler().to(picture("panel"), {.x = to.x, .y = panelY(to.y)}, {.time = 1000});
    }

    void floorButton() {
        if (steps.isSet("crewBunksCannonballPlaced")) {
            message.show(core.getLangText("cannonballLocked"));
            return;
        }
        auto panel = picture("panel");
        bool atRest = picture("buttonDown")->alpha == 0 && panel->y == panelY(kPanelClosed.y);
        if (!atRest) return;  // a press cycle is running
        if (currentSelectedItem == "cannonball") {
            core.playSoundFX("crewBunkPuzzleButtonPress", 0, 0.5);
            core.playSoundFX("crewBunkPuzzleFloorPanelOpen", 0, 0.5);
            showPicture("cannonball");
            steps.set("crewBunksCannonballPlaced");
            saveSteps();
            inventory.removeItemFromInventory("cannonball");
            engine::scheduler().cancel(pendingClose_);
            engine::scheduler().cancelTweensOf(panel.get());
            after(500, [this] { slidePanel(kPanelOpen); });
            return;
        }
        if (!currentSelectedItem.empty()) {
            message.wrongItem();
            return;
        }
        // A press: the panel opens, waits and closes again; the cycle ends at 3000 ms.
        core.playSoundFX("crewBunkPuzzleButtonPress", 0, 0.5);
        core.playSoundFX("crewBunkPuzzleFloorPanelOpen", 0, 0.5);
        showPicture("buttonDown", 500);
        after(500, [this] { slidePanel(kPanelOpen); });
        pendingClose_ = after(2000, [this] {
            core.playSoundFX("crewBunkPuzzleFloorPanelClose", 0, 0.5);
            slidePanel(kPanelClosed);
            hidePicture("buttonDown", 500);
        });
    }

    // The highest crank position whose picture is fully shown.
    int crankPosition() const {
        for (int k = 4; k >= 1; --k)
            if (picture("crank" + std::to_string(k))->alpha == 1) return k;
        return 0;
    }

    void recess() {
        if (steps.isSet("crewBunksCannonballPlaced") && currentSelectedItem == "crank") {
            core.playSoundFX("crewBunkPuzzleToolInSlot", 0, 0.5);
            message.show(core.getLangText("toolFits"));
            showPicture("crank1");
            steps.set("crewBunksCrankPlaced");
            saveSteps();
            inventory.removeItemFromInventory("crank");
            return;
        }
        if (steps.isSet("crewBunksCrankPlaced")) {
            turnCrank();
            return;
        }
        if (!currentSelectedItem.empty()) {
            message.wrongItem();
            return;
        }
        message.show(core.getLangText("reccessInFloor"));
    }

    // One turn, whatever is selected. A tap while the new crank picture still
    // fades in finds the crank where it was and turns it that step again.
    void turnCrank() {
        int position = crankPosition();
        if (position < 1 || position > 3) return;
        core.playSoundFX("crewBunkPuzzleCrankSlide", 0, 0.5);
        showPicture("crank" + std::to_string(position + 1), 500);
        auto door = picture("trapDoor");
        engine::scheduler().cancelTweensOf(door.get());
        engine::scheduler().to(door, {.x = door->x + kTurn}, {.time = 500});
        if (position == 1) {
            revealItem("sword", 500, itemPicture("sword")->alpha);
            steps.set("crewBunksTrapDoorOpen");
            saveSteps();
            setSpot("trapDoor", false);
        } else if (position == 3) {
            setSpot("recess", false);
        }
    }
};

WH_REGISTER_SCENE(SceneCrewBunksTrapDoor, "scene_crew_bunks_trap_door");

}  // namespace wh
