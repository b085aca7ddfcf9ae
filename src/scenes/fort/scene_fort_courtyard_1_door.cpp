// The padlock of the side-room door. The lock pick goes in, and three
// strokes of it, each a tap of its own, open the lock; the game then returns
// to the courtyard by itself, where the door swings open. A stage counts
// only once its stroke has ended.
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/library_hud.h"
#include "library/library_inventory.h"
#include "library/library_message.h"
#include "library/scene_frame.h"

namespace wh {

using engine::scheduler;

class SceneFortCourtyard1Door : public GameScene {
public:
    SceneFortCourtyard1Door() : GameScene("scene_fort_courtyard_1_door") {}

    SceneDef define() override {
        return {
            .pictures = {
                {.name = "lock", .path = "images/objects/obj_fort_courtyard_1_door_lock.png", .x = 644, .y = 317,
                 .anchorY = 0},
                {.name = "lockOpen", .path = "images/objects/obj_fort_courtyard_1_door_lock_open.png", .x = 644,
                 .y = 317, .hidden = true, .anchorY = 0},
                {.name = "lockMask", .path = "images/objects/obj_fort_courtyard_1_door_lock_mask.png", .x = 644,
                 .y = 317, .anchorY = 0},
                {.name = "pick1", .path = "images/objects/obj_fort_courtyard_1_door_lock_pick_1.png", .x = 658,
                 .y = kRest, .shownIf = kPlaced, .anchorX = 1},
                {.name = "pick2", .path = "images/objects/obj_fort_courtyard_1_door_lock_pick_2.png", .x = 656,
                 .y = 379, .shownIf = kPlaced, .anchorX = 1, .anchorY = 0.1},
                {.name = "pickMask", .path = "images/objects/obj_fort_courtyard_1_door_lock_pick_mask.png", .x = 658,
                 .y = kRest, .shownIf = kPlaced, .anchorX = 1},
            },
            .hotspots = {
                {.name = "lock", .area = {580, 330, 320, 300}, .onTap = [this] { tapLock(); }},
            },
        };
    }

private:
    static constexpr const char* kPlaced = "fortCourtyard1DoorLockpickPlaced";
    static constexpr double kRest = 400;

    void tapLock() {
        if (steps.isSet("fortCourtyard1DoorLockpick2")) stroke("metalRattle3", [this] { unlock(); });
        else if (steps.isSet("fortCourtyard1DoorLockpick1")) stroke("metalRattle2", [] { saveStage("fortCourtyard1DoorLockpick2"); });
        else if (steps.isSet(kPlaced)) stroke("metalRattle1", [] { saveStage("fortCourtyard1DoorLockpick1"); });
        else if (currentSelectedItem == "lock_pick") placePick();
        else if (!currentSelectedItem.empty()) message.wrongItem();
        else jiggle();
    }

    static void saveStage(const char* flag) {
        steps.set(flag);
        saveSteps();
    }

    void placePick() {
        saveStage(kPlaced);
        inventory.removeItemFromInventory("lock_pick");
        core.playSoundFX("placeObject2");
        showPicture("pick1", 300);
        showPicture("pick2", 300);
        showPicture("pickMask");
    }

    // One stroke: the pick goes down and back (450 ms) while the second pick
    // wiggles. Its end, and so its stage, comes only if the scene is still shown.
    void stroke(const char* sound, std::function<void()> atEnd) {
        auto pick = picture("pick1");
        if (pick->y != kRest) return;
        core.playSoundFX(sound);
        scheduler().to(pick, {.y = kRest + 4}, {.time = 200, .onComplete = [pick, atEnd] {
            scheduler().to(pick, {.y = kRest}, {.time = 250, .onComplete = atEnd});
        }});
        auto wiggle = picture("pick2");
        scheduler().cancelTweensOf(wiggle.get());
        turnThrough(wiggle, {{-5, 100}, {5, 200}, {-2.5, 150}, {0, 100}});
    }

    // Turns a picture through a chain of (angle, time) steps.
    static void turnThrough(std::shared_ptr<engine::Image> p, std::vector<std::pair<double, TimeMs>> chain, size_t i = 0) {
        if (i >= chain.size()) return;
        scheduler().to(p, {.rotation = chain[i].first}, {.time = chain[i].second, .onComplete = [p, chain, i] {
            turnThrough(p, chain, i + 1);
        }});
    }

    void jiggle() {
        auto lock = picture("lock");
        if (lock->rotation != 0) return;
        core.playSoundFX("locked", 0, 0.5);
        turnThrough(lock, {{-5, 50}, {5, 100}, {-2.5, 75}, {0, 50}});
    }

    void unlock() {
        saveStage("fortCourtyard1DoorUnlocked");
        hud.hideAndBlock();
        if (backButton) backButton->isVisible = false;
        setSpot("lock", false);
        core.playSoundFX("unlock1");
        for (const char* p : {"pick1", "pick2", "pickMask"}) hidePicture(p);
        after(500, [this] {
            hidePicture("lock", 500);
            showPicture("lockOpen", 500);
        });
        after(1400, [] { core.fadeToScene("scene_fort_courtyard_1", 400); });
    }
};

WH_REGISTER_SCENE(SceneFortCourtyard1Door, "scene_fort_courtyard_1_door");

}  // namespace wh
