// The temple's lower room, below the upper room's rope: a pedestal made to
// hold the large crystal. When the crystal stands there and the bent beam
// from above reaches it, the crystal lights up and the pedestal rises; it
// then leads into its close-up, which photographs it.
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/library_hud.h"
#include "library/library_inventory.h"
#include "library/library_message.h"
#include "library/light_beam.h"
#include "library/scene_frame.h"

namespace wh {

using engine::scheduler;

// Progress lives in the step flags: define() picks the stage and the picture heights from them,
// beforeShow() restores the lit look and locks the spots, and onShown() starts the stage. Flags
// are saved before their animation runs, so a visit cut short finds the end state next time.
class SceneIslandTempleRoomBottom : public GameScene {
public:
    SceneIslandTempleRoomBottom() : GameScene("scene_island_temple_room_bottom") {}

    SceneDef define() override {
        handOver_ = beamStagePending("islandTempleRoomBottomLightRefractionCutScene",
                                     "islandTempleRoomBottomLightRefractionShown");
        // Catch-up covers a beam already bent upstairs while neither lower flag is set. The upper
        // room's saveBentBeam() sets one of those two together with its own flag, so its saves
        // don't lead here.
        catchUp_ = !handOver_ && !steps.isSet("islandTempleRoomBottomLightRefractionCutScene") &&
                   steps.isSet("islandTempleRoomTopLightRefractionShown") &&
                   !steps.isSet("islandTempleRoomBottomLightRefractionShown");
        // Pedestal, crystal and glow each stand 124 higher once risen, for example 584 - 124 = 460
        // for the pedestal. rise() must end on these same numbers, or the pictures would jump on
        // the next visit.
        bool risen = steps.isSet("islandTempleRoomBottomPedestalMoved");
        bool onCrystal = steps.isSet("islandTempleRoomBottomCrystalPlaced");
        return {
            .showOverlay = !handOver_,
            .pictures = {
                {.name = "pedestal", .path = "images/objects/obj_island_temple_room_bottom_pedestal.png", .x = 512,
                 .y = risen ? 460.0 : 584.0},
                {.name = "pedestalMask", .path = "images/objects/obj_island_temple_room_bottom_pedestal_mask.png",
                 .x = 512, .y = 680},
                {.name = "crystal", .path = "images/objects/obj_island_temple_room_bottom_crystal.png", .x = 512,
                 .y = risen ? 263.0 : 387.0, .shownIf = "islandTempleRoomBottomCrystalPlaced"},
                {.name = "beam", .path = "images/objects/obj_island_temple_room_bottom_refraction.png", .x = 512,
                 .y = risen ? 67.0 : (onCrystal && steps.isSet("islandTempleRoomBottomLightRefractionShown") ? 190.0 : 221.0),
                 .hidden = true},
                {.name = "glow", .path = "images/objects/obj_island_temple_room_bottom_glow.png", .x = 512,
                 .y = risen ? 200.0 : 324.0, .hidden = true},
            },
            .hotspots = {
                {.name = "topBand", .area = {512, 40, 1024, 80}, .edge = Edge::Top, .move = climbUp()},
                {.name = "rope", .area = {330, 300, 90, 400}, .move = climbUp()},
                {.name = "pedestal", .area = {512, 540, 240, 220}, .onTap = [this] { pedestal(); }},
                {.name = "light", .area = {512, 230, 160, 220}, .onTap = [] {
                     // Until the beam has reached this room, a tap here does nothing.
                     if (steps.isSet("islandTempleRoomBottomLightRefractionShown"))
                         message.show(core.getLangText("lightBeamInCrystal"));
                 }},
            },
        };
    }

    void beforeShow(const Params&) override {
        // On a pending stage this flag is still unset, so the beam stays hidden until refraction()
        // lights it.
        if (steps.isSet("islandTempleRoomBottomLightRefractionShown")) core.glow(*picture("beam"));
        if (steps.isSet("islandTempleRoomBottomPedestalMoved")) core.glow(*picture("glow"));
        // The ways out and the pedestal are locked while the stage plays; giveControlBack() must
        // list the same three spots.
        if (handOver_ || catchUp_)
            for (const char* s : {"topBand", "rope", "pedestal"}) setSpot(s, false);
    }

    void onShown(const Params&) override {
        if (handOver_) hud.hideUntouchable();  // also when the stage finds it shown
        if (handOver_ || catchUp_) refraction(handOver_);
    }

private:
    // Set afresh by define() and never both true, since a catch-up requires that no hand-over is
    // pending.
    bool handOver_ = false, catchUp_ = false;

    static Move climbUp() { return Move{.to = "scene_island_temple_room_top", .kind = MoveKind::SlideDown, .sound = "ropeUp1"}; }

    // The order of the tests matters: a risen pedestal leads on whatever item is selected, and a
    // crystal already standing is reported before the selected item is looked at.
    void pedestal() {
        if (steps.isSet("islandTempleRoomBottomPedestalMoved")) {
            move(zoomInto("scene_island_temple_room_bottom_pedestal_clue", {512, 460}));
        } else if (steps.isSet("islandTempleRoomBottomCrystalPlaced")) {
            message.show(core.getLangText("crystalPlacedSomethingMissing"));
        } else if (currentSelectedItem == "large_crystal") {
            steps.set("islandTempleRoomBottomCrystalPlaced");
            // If the beam came first, placing the crystal completes the pair, so both flags go
            // into one save and the pedestal rises now. Otherwise the crystal just stands there
            // until refraction() finds it.
            bool lit = steps.isSet("islandTempleRoomBottomLightRefractionShown");
            if (lit) steps.set("islandTempleRoomBottomPedestalMoved");
            saveSteps();
            core.playSoundFX("placeObject12");
            inventory.removeItemFromInventory("large_crystal");
            showPicture("crystal");
            if (!lit) return;
            core.glow(*picture("glow"));
            // define() put the beam at 221 because no crystal stood here yet; 190 is its height on
            // the crystal.
            picture("beam")->y = 190;
            core.playSoundFX("flash1");
            after(600, [this] { rise(); });
        } else if (!currentSelectedItem.empty()) {
            message.wrongItem();
        } else {
            message.show(core.getLangText("somethingIsMissing"));
        }
    }

    // Lifts the four pictures together, then calls `then` if one was given; pedestal() passes
    // none. The 2000 ms wait equals the tween time, so `then` follows the movement.
    void rise(std::function<void()> then = {}) {
        core.playSoundFX("stoneSlide6");
        // The first entry spells out std::pair so that the type of the braced list can be deduced.
        for (auto [name, y] : {std::pair{"crystal", 263.0}, {"pedestal", 460.0}, {"glow", 200.0}, {"beam", 67.0}})
            scheduler().to(picture(name), {.y = y}, {.time = 2000});
        if (then) after(2000, then);
    }

    // The bent beam falls into the room, on the crystal when it stands there.
    // A hand-over returns where the run began; a catch-up gives control back.
    void refraction(bool handOver) {
        // With the crystal, the glow comes at 1200 ms, the rise starts at 2400 and ends at 4400; a
        // hand-over with a recorded return scene then waits 2000 more, 6400 in all. Without it,
        // only the beam lights and finish() gets 1200.
        bool crystal = steps.isSet("islandTempleRoomBottomCrystalPlaced");
        steps.set("islandTempleRoomBottomLightRefractionShown");
        if (crystal) steps.set("islandTempleRoomBottomPedestalMoved");
        saveSteps();
        core.playSoundFX("flash1");
        core.glow(*picture("beam"));
        // Captures by value, because the timers call it after refraction() has returned.
        auto finish = [this, handOver](TimeMs delay) {
            auto back = [this, handOver] {
                if (handOver) beamReturn(*this, {"topBand", "rope", "pedestal"});
                else giveControlBack();
            };
            // The delay applies only to a hand-over with a recorded return scene; in the other
            // cases nothing is waited for.
            if (!handOver || settings.getString("lightBeamCutSceneRedirectScene").empty()) back();
            else after(delay, back);
        };
        if (!crystal) {
            finish(1200);
            return;
        }
        // The beam's height was chosen in define(), before the lit flag was set, so it must be
        // moved from 221 to 190 here.
        picture("beam")->y = 190;
        after(1200, [this, finish] {
            core.glow(*picture("glow"));
            core.playSoundFX("flash1");
            after(1200, [this, finish] { rise([finish] { finish(2000); }); });
        });
    }

    // Ends a catch-up only, undoing the lock from beforeShow(); a hand-over ends through
    // beamReturn().
    void giveControlBack() {
        hud.show();
        for (const char* s : {"topBand", "rope", "pedestal"}) setSpot(s, true);
    }
};

WH_REGISTER_SCENE(SceneIslandTempleRoomBottom, "scene_island_temple_room_bottom");

}  // namespace wh
