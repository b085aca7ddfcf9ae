// The village gate, with a fern and bushes to its right. The fern hides a
// brass object of the fort tower's cabinet; the gate stays shut until the
// fort's cannon has fired. The first showing after the shot lifts the gate
// and fades back to the cannon rampart by itself; from then on the gateway
// leads into the village courtyard.
#include "engine/audio.h"
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/library_hud.h"
#include "library/scene_frame.h"

namespace wh {

class SceneVillageGate : public GameScene {
public:
    SceneVillageGate() : GameScene("scene_village_gate") {}

    SceneDef define() override {
        lifting_ = steps.isSet("fortTop1CannonFired") && !steps.isSet("villageGateDoorLifted");
        return {
            .backdrop = "images/scenes/scene_village_gate.png",
            // The lifting visit keeps the overlay hidden, as the fort hid it.
            .showOverlay = !lifting_,
            .clouds = 175,
            .pictures = {
                {.name = "cabinetOpen", .path = "images/objects/obj_village_gate_cabinet_open.jpg", .x = 420, .y = 290,
                 .shownIf = "villageHut2CabinetOpen"},
                {.name = "ladder", .path = "images/objects/obj_village_gate_gate_ladder.jpg", .x = 440, .y = 300,
                 .shownIf = "villageCourtyardLadderPlaced"},
                {.name = "gateShadow", .path = "images/objects/obj_village_gate_gate_shadow.jpg", .x = 413, .y = 255,
                 .hiddenIf = "villageGateDoorLifted"},
                {.name = "gate", .path = "images/objects/obj_village_gate_gate.png", .x = 413, .y = kGateRest,
                 .hiddenIf = "villageGateDoorLifted"},
                {.name = "gateMask", .path = "images/objects/obj_village_gate_gate_mask.png", .x = 413, .y = 255},
            },
            .items = {{.item = "fort_tower_cabinet_2_object_3",
                       .path = "images/items/item_fort_tower_cabinet_2_object_3.png",
                       .x = 654, .y = 400,
                       .takenFlag = "itemFortTowerCabinet2BrassObject3Taken",
                       .revealedBy = "villageGateFernMoved",
                       .takeText = "takeBrassObject",
                       // Only once it lies on the ground, not while it falls.
                       .onlyWhen = [this] { return itemPicture("fort_tower_cabinet_2_object_3")->x == kLandX; }}},
            .hotspots = {
                {.name = "gateway", .area = {420, 270, 300, 330}, .onTap = [this] { gateway(); }},
                {.name = "fern", .area = {740, 450, 240, 300}, .offIf = "villageGateFernMoved", .onTap = [this] { fern(); }},
                {.name = "back", .area = {512, 718, 1024, 100}, .edge = Edge::Bottom,
                 .move = fadeTo("scene_island_beach_4", Footsteps::Gravel)},
            },
        };
    }

    void onCreate(const Params&) override {
        // The fern and the bushes stand in front of the brass object.
        auto front = newLayer();
        fernBottom_ = engine::newImage(front.get(), "images/objects/obj_village_gate_fern_bottom.png", 711, 494);
        fernTop_ = engine::newImage(front.get(), "images/objects/obj_village_gate_fern_top.png", 711, 494);
        for (auto& f : {fernBottom_, fernTop_}) f->anchorY = 0.79;  // they sway about their stems
        fernBottom_->name = "fernBottom";
        fernTop_->name = "fernTop";
        engine::newImage(front.get(), "images/objects/obj_village_gate_bushes.png", 820, 600)->name = "bushes";
        auto brass = itemPicture("fort_tower_cabinet_2_object_3");
        if (steps.isSet("villageGateFernMoved")) {
            brass->x = kLandX;
            brass->y = kLandY;
        } else {
            brass->rotation = 90;
        }
    }

    void beforeShow(const Params&) override {
        if (lifting_)
            for (const char* s : {"gateway", "fern", "back"}) setSpot(s, false);
    }

    void onShown(const Params&) override {
        if (!lifting_) return;
        steps.set("villageGateDoorLifted");
        saveSteps();
        // Nothing leaves the gate during the rise: the overlay takes no touches.
        hud.hideUntouchable();
        auto gate = picture("gate");
        auto shadow = picture("gateShadow");
        afterEvenIfLeft(600, [gate, shadow] {
            core.playSoundFX("ropeRetracting");
            engine::scheduler().to(shadow, {.alpha = 0.0}, {.time = 400});
            engine::scheduler().to(gate, {.y = kGateTop}, {.time = 3000});
        });
        afterEvenIfLeft(3600, [] {
            // Arrived from beach 4, the island soundtrack gives way to the rampart's.
            auto& audio = engine::audio();
            bool shipOn = audio.isPlaying(kChannelShip) && !audio.info(kChannelShip).fadingOut;
            if (!shipOn) {
                core.fadeOutAudioIsland();
                core.playAudioShipDelay();
            }
            core.fadeToScene("scene_fort_top_1");
        });
    }

private:
    static constexpr double kGateRest = 255, kGateTop = -240;
    static constexpr double kLandX = 574, kLandY = 480;
    bool lifting_ = false;
    std::shared_ptr<engine::Image> fernBottom_, fernTop_;

    // The shut gate rattles in its frame at a tap at rest; no item opens it.
    void gateway() {
        if (steps.isSet("villageGateDoorLifted")) {
            move(walk("scene_village_courtyard", {422, 257}, Footsteps::Gravel, 3));
            return;
        }
        auto gate = picture("gate");
        if (gate->y != kGateRest) return;
        core.playSoundFX("woodMove");
        engine::scheduler().to(gate, {.y = kGateRest - 3}, {.time = 400, .easing = engine::Easing::OutQuad,
            .onComplete = [gate] {
                engine::scheduler().to(gate, {.y = kGateRest}, {.time = 600, .easing = engine::Easing::InQuad});
            }});
    }

    static void sway(const std::shared_ptr<engine::Image>& layer, std::vector<double> angles, size_t i,
                     std::function<void()> firstDone = {}) {
        if (i >= angles.size()) return;
        engine::scheduler().to(layer, {.rotation = angles[i]}, {.time = i == 0 ? 100 : 200,
            .onComplete = [layer, angles, i, firstDone] {
                if (firstDone) firstDone();
                sway(layer, angles, i + 1);
            }});
    }

    // The fern sways and drops the brass object to the ground.
    void fern() {
        steps.set("villageGateFernMoved");
        saveSteps();
        setSpot("fern", false);
        core.playSoundFX("cutBushes1");
        sway(fernBottom_, {4, -3, 3, -2, 0}, 0);
        sway(fernTop_, {-4, 3, -3, 2, 0}, 0, [this] {
            auto brass = itemPicture("fort_tower_cabinet_2_object_3");
            if (!revealItem("fort_tower_cabinet_2_object_3")) return;
            engine::scheduler().to(brass, {.x = kLandX, .y = kLandY, .rotation = 0.0},
                                   {.time = 500, .onComplete = [] { core.playSoundFX("placeObject9"); }});
        });
    }
};

WH_REGISTER_SCENE(SceneVillageGate, "scene_village_gate");

}  // namespace wh
