// The lower crew deck, beside the crew deck. A heavy hatch in the floor leads
// down to the hold; the rope threaded through the two old pulleys above it and
// the weight hung on its end lift the hatch. A large gold ring lies here.
#include "library/library_core.h"
#include "library/library_inventory.h"
#include "library/library_message.h"
#include "library/scene_frame.h"

namespace wh {

class SceneCrewDeck2 : public GameScene {
public:
    SceneCrewDeck2() : GameScene("scene_crew_deck_2") {}

    SceneDef define() override {
        return {
            .pictures = {
                {.name = "rope", .path = "images/objects/obj_crew_deck_2_rope_added.jpg", .x = 640, .y = 230,
                 .shownIf = "crewDeck2RopePlaced"},
                {.name = "weight", .path = "images/objects/obj_crew_deck_2_weight_added.jpg", .x = 720, .y = 285,
                 .shownIf = "crewDeck2WeightPlaced"},
                {.name = "hatchOpen", .path = "images/objects/obj_crew_deck_2_hatch_open.jpg", .x = 510, .y = 420,
                 .shownIf = "crewDeck2HatchOpen"},
            },
            .items = {
                {.item = "gold_ring_4", .path = "images/items/item_crew_deck_2_ring_4.jpg", .x = 250, .y = 560,
                 .takenFlag = "itemGoldRing4taken", .takeText = "takeLargeGoldRing"},
            },
            .hotspots = {
                {.name = "rightEdge", .area = {960, 350, 120, 450}, .move = slideLeft("scene_crew_deck_1", Footsteps::None)},
                {.name = "hatch", .area = {510, 450, 260, 90}, .onTap = [this] { hatch(); }},
                // Off from the first build with the rope in place; on for the rest of the visit that threads it.
                {.name = "pulley1", .area = {560, 180, 80, 80}, .offIf = "crewDeck2RopePlaced", .onTap = [this] { pulley(); }},
                {.name = "pulley2", .area = {705, 195, 80, 80}, .offIf = "crewDeck2RopePlaced", .onTap = [this] { pulley(); }},
                {.name = "ropeEnd", .area = {720, 260, 80, 80}, .onlyIf = "crewDeck2RopePlaced", .onTap = [this] { ropeEnd(); }},
            },
        };
    }

private:
    // The rope through the pulleys: saved before it leaves the satchel.
    void threadRope() {
        steps.set("crewDeck2RopePlaced");
        saveSteps();
        core.playSoundFX("crewDeck2RopetoPulley", 0, 0.5);
        showPicture("rope");
        setSpot("ropeEnd", true);
        inventory.removeItemFromInventory("rope");
    }

    void pulley() {
        if (currentSelectedItem == "rope") {
            threadRope();
            message.show(core.getLangText("attachRope"));
        } else if (!currentSelectedItem.empty()) {
            message.wrongItem();
        } else {
            message.show(core.getLangText("oldPulleys"));
        }
    }

    void ropeEnd() {
        if (currentSelectedItem == "weight") {
            // Both flags together, before the hatch lifts.
            steps.set("crewDeck2WeightPlaced");
            steps.set("crewDeck2HatchOpen");
            saveSteps();
            core.playSoundFX("crewDeck2PulleySqueak", 0, 0.5);
            showPicture("weight");
            inventory.removeItemFromInventory("weight");
            after(300, [this] {
                core.playSoundFX("chestOpen", 0, 0.5);
                showPicture("hatchOpen", 800);
            });
        } else if (!currentSelectedItem.empty()) {
            message.wrongItem();
        } else {
            message.show(core.getLangText("ropeHangs"));
        }
    }

    void hatch() {
        if (steps.isSet("crewDeck2HatchOpen")) {
            move(ladderDown("scene_hold", 0.4));
        } else if (currentSelectedItem == "rope") {
            threadRope();  // as on the pulleys, without the banner
        } else if (!currentSelectedItem.empty()) {
            message.wrongItem();
        } else {
            message.show(core.getLangText("hatchTooHeavy"));
            core.playSoundFX("hole1CrateShut", 0, 2);
        }
    }
};

WH_REGISTER_SCENE(SceneCrewDeck2, "scene_crew_deck_2");

}  // namespace wh
