// Trail 6: the water mill. The jar at its top fills once the treehouse pipes
// are joined; pulling the handle then lets the water turn the wheel, and the
// wheel slides the door in the mill's base open to show a recess with the
// brass plate. Left by the path on the right, back to trail 5.
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/library_inventory.h"
#include "library/library_message.h"
#include "library/scene_frame.h"

namespace wh {

class SceneTrail6 : public GameScene {
public:
    SceneTrail6() : GameScene("scene_trail_6") {}

    SceneDef define() override {
        bool open = steps.isSet("millDoorOpen");
        return {
            .birdChirp = true,
            .birds = PerchedBirds{.slots = {{51, 122, 229, 270, 440}, {248, 329, 134, 190, 500}, {390, 455, 145, 219, 580}},
                                  .scale = 0.6,
                                  .flightTime = 1500},
            .pictures = {
                {.name = "troughWater", .path = "images/objects/obj_mill_trough_water.jpg", .x = 330, .y = 640,
                 .shownIf = "millDoorOpen"},
                {.name = "splash1", .path = "images/objects/obj_mill_splash_water_1.jpg", .x = 330, .y = 590, .hidden = true},
                {.name = "splash2", .path = "images/objects/obj_mill_splash_water_2.jpg", .x = 330, .y = 590, .hidden = true},
                {.name = "wheel", .path = "images/objects/obj_mill_wheel.png", .x = 330, .y = 420},
                {.name = "millFront", .path = "images/objects/obj_mill_front.png", .x = 680, .y = 470},
                {.name = "pulleyBelt", .path = "images/objects/obj_mill_pulley_belt.png", .x = 520, .y = 400},
                {.name = "pulleyTop", .path = "images/objects/obj_mill_pulley_top.png", .x = 520, .y = 280},
                {.name = "pulleyBottom", .path = "images/objects/obj_mill_pulley_bottom.png", .x = 520, .y = 520},
                {.name = "brassPlate", .path = "images/objects/obj_trail_6_brass_plate.jpg", .x = 716, .y = 495,
                 .hiddenIf = "holdPuzzleClueFound"},
                {.name = "door", .path = "images/objects/obj_mill_door.png", .x = open ? kDoorOpenX : kDoorClosedX, .y = 495},
                // Placed by its pivot; the pivot is set when the scene is created.
                {.name = "handle", .path = "images/objects/obj_mill_handle.png", .x = 600, .y = 430},
                {.name = "jarWater1", .path = "images/objects/obj_mill_water_1.png", .x = 600, .y = 300,
                 .shownIf = "treehousePuzzleCompleted", .hiddenIf = "millDoorOpen"},
                {.name = "jarWater2", .path = "images/objects/obj_mill_water_2.png", .x = 600, .y = 300,
                 .shownIf = "treehousePuzzleCompleted", .hiddenIf = "millDoorOpen"},
            },
            .hotspots = {
                {.name = "pathRight", .area = {930, 620, 188, 296}, .move = slideLeft("scene_trail_5", Footsteps::None)},
                {.name = "pathRightEdge", .area = {994, 236, 60, 472}, .move = slideLeft("scene_trail_5", Footsteps::None)},
                {.name = "jar", .area = {600, 300, 110, 140}, .onTap = [this] { jar(); }},
                {.name = "wheel", .area = {330, 420}, .radius = 150, .onTap = [this] { wobble(); }},
                {.name = "recess", .area = {716, 490, 100, 110}, .onlyIf = "millDoorOpen",
                 .move = zoomInto("scene_trail_6_hidden_panel", {700, 480})},
            },
        };
    }

    void onCreate(const Params&) override {
        starting_ = false;
        auto h = picture("handle");
        h->anchorX = 0.1325;
        h->anchorY = 0.7;
        h->rotation = steps.isSet("millDoorOpen") ? kHandleDown : 0;
        listTouchTarget(h);
        h->addTouchListener([this](const engine::TouchEvent& e) {
            if (e.phase != engine::TouchPhase::Began || !shown()) return false;
            pullHandle();
            return true;
        });
    }

private:
    static constexpr double kDoorClosedX = 736;
    static constexpr double kDoorOpenX = 828;
    static constexpr double kHandleDown = 30;

    // True from a pull with water in the jar until the mill starts 1500 ms
    // later: a second pull in that time does nothing, so the mill starts once.
    bool starting_ = false;
    engine::Handle turning_;

    void jar() {
        if (!currentSelectedItem.empty()) {
            message.wrongItem();
            return;
        }
        if (steps.isSet("millDoorOpen")) return;
        bool filled = steps.isSet("treehousePuzzleCompleted");
        message.show(core.getLangText(filled ? "glassJarFilled" : "glassJarEmpty"));
        core.playSoundFX("placeObject12", 0, 1);
    }

    // A small shake of the wheel and its pulleys, one at a time.
    void wobble() {
        auto wheel = picture("wheel");
        if (steps.isSet("millDoorOpen") || wheel->rotation != 0) return;
        message.show(core.getLangText("crudeMill"));
        core.playSoundFX("placeObject7", 0, 1);
        for (const char* name : {"wheel", "pulleyTop", "pulleyBottom"}) {
            auto p = picture(name);
            engine::scheduler().to(p, {.rotation = 2.0}, {.time = 150, .onComplete = [p] {
                engine::scheduler().to(p, {.rotation = 0.0}, {.time = 150});
            }});
        }
    }

    void pullHandle() {
        if (steps.isSet("millDoorOpen") || starting_) return;
        auto h = picture("handle");
        engine::scheduler().cancelTweensOf(h.get());
        core.playSoundFX("trail6HandleDown", 0, 0.2);
        if (!steps.isSet("treehousePuzzleCompleted")) {
            // No water: the handle springs back.
            message.show(core.getLangText("handleMoves"));
            engine::scheduler().to(h, {.rotation = kHandleDown}, {.time = 700, .onComplete = [h] {
                core.playSoundFX("trail6HandleUp", 0, 0.2);
                engine::scheduler().to(h, {.rotation = 0.0}, {.time = 700});
            }});
            return;
        }
        starting_ = true;
        engine::scheduler().to(h, {.rotation = kHandleDown}, {.time = 700});
        // Cancelled with the visit: leaving now saves nothing.
        after(1500, [this] { startMill(); });
    }

    void startMill() {
        core.playSoundFX("trail6WaterWheel", 0, 0.6);
        auto wheel = picture("wheel"), top = picture("pulleyTop"), bottom = picture("pulleyBottom");
        // A fixed turn on every display frame until the door is open.
        turning_ = engine::scheduler().every(
            1000 / 60,
            [wheel, top, bottom] {
                wheel->rotation += 1;
                top->rotation += 1.01;
                bottom->rotation += 1.1;
            },
            0, engine::scenes().visitTag());
        engine::scheduler().to(picture("door"), {.x = kDoorOpenX}, {.time = 4000, .onComplete = [this] {
            engine::scheduler().cancel(turning_);
        }});
        setSpot("recess", true);
        auto jar1 = picture("jarWater1");
        engine::scheduler().to(picture("jarWater2"), {.alpha = 0.0}, {.time = 2000, .onComplete = [jar1] {
            engine::scheduler().to(jar1, {.alpha = 0.0}, {.time = 2000});
        }});
        engine::scheduler().to(picture("troughWater"), {.alpha = 1.0}, {.time = 4000});
        splashRun();
        steps.set("millDoorOpen");
        saveSteps();
        starting_ = false;
    }

    // The water splashes below the wheel, alternating every 350 ms.
    void splashRun() {
        constexpr TimeMs step = 350;
        auto splash1 = picture("splash1"), splash2 = picture("splash2");
        auto fade = [](const std::shared_ptr<engine::Image>& p, double alpha) {
            engine::scheduler().to(p, {.alpha = alpha}, {.time = step});
        };
        fade(splash1, 0.7);
        for (int k = 1; k <= 9; ++k) {
            bool twoIn = k % 2 == 1;
            after(step * k, [=] {
                fade(twoIn ? splash2 : splash1, 0.7);
                fade(twoIn ? splash1 : splash2, 0.0);
            });
        }
        after(step * 10, [=] { fade(splash2, 0.0); });
    }
};

WH_REGISTER_SCENE(SceneTrail6, "scene_trail_6");

}  // namespace wh
