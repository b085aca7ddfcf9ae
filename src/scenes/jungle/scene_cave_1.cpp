// Cave 1, off the junction: dark, with an old fire pit. The log laid in the
// pit and lit with the flint lights the cave: the darkness lifts, an old bomb
// can be taken, and the carvings on the wall above the pit can be looked at.
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/library_inventory.h"
#include "library/library_message.h"
#include "library/scene_frame.h"

namespace wh {

class SceneCave1 : public GameScene {
public:
    SceneCave1() : GameScene("scene_cave_1") {}

    SceneDef define() override {
        return {
            .ambience = {
                {.sound = "caveDripping", .factor = 0.02, .fromChannel = 9, .onceShown = true, .fadeOut = 500},
                {.sound = "fire", .factor = 0.2, .fromChannel = 12, .onceShown = true, .fadeOut = 500, .onlyIf = "fireLit"},
            },
            .pictures = {
                {.name = "darkness", .path = "images/objects/obj_cave_1_shadow.jpg", .hiddenIf = "fireLit"},
                {.name = "logs", .path = "images/objects/obj_cave_1_logs.png", .x = kPitX, .y = 450, .shownIf = "logPlaced"},
            },
            // The bomb lies in the dark, out of reach, until the fire burns.
            .items = {{.item = "bomb", .path = "images/items/item_cave_1_bomb.jpg", .x = 720, .y = 530,
                       .takenFlag = "itemCave1BombTaken", .revealedBy = "fireLit", .takeText = "takeBomb"}},
            .hotspots = {
                {.name = "floor", .area = {512, 718, 1024, 100}, .edge = Edge::Bottom, .move = fadeTo("scene_trail_5")},
                {.name = "leftEdge", .area = {40, 384, 80, 768}, .move = fadeTo("scene_trail_5")},
                {.name = "rightEdge", .area = {984, 384, 80, 768}, .move = fadeTo("scene_trail_5")},
                {.name = "firePit", .area = {kPitX, 440, 240, 150}, .onTap = [this] { firePit(); }},
                // In the dark the wall takes the touch and does nothing.
                {.name = "wall", .area = {kPitX, 190, 400, 220}, .onTap = [this] {
                     if (steps.isSet("fireLit")) move(zoomInto("scene_cave_1_wall_clue", {kPitX, 178}));
                 }},
            },
        };
    }

    void onCreate(const Params&) override {
        // The darkness covers the bomb too; the logs and the flames lie over it.
        picture("darkness")->toFront();
        picture("logs")->toFront();
        // Frames 1 to 14 of the sheet, looping over two seconds.
        flames_ = engine::newSprite(&view(), "images/animations/cave_1_flames.png", 100, 180, 14, 2000);
        flames_->name = "flames";
        flames_->x = kPitX;
        flames_->y = 400;
        flames_->loop = true;
        bool lit = steps.isSet("fireLit");
        flames_->alpha = lit ? 1 : 0;
        if (lit) flames_->play();
    }

private:
    static constexpr double kPitX = 481;
    static constexpr size_t kFireLoop = 1;
    std::shared_ptr<engine::Sprite> flames_;

    void firePit() {
        const std::string& selected = currentSelectedItem;
        if (steps.isSet("fireLit")) {
            message.show(core.getLangText("fireHot"));
            core.playSoundFX("hiss");
            return;
        }
        if (selected == "log") {
            steps.set("logPlaced");
            saveSteps();
            core.playSoundFX("cave1PlaceWood");
            inventory.removeItemFromInventory("log");
            showPicture("logs", 200);
            return;
        }
        if (steps.isSet("logPlaced") && selected.empty()) {
            message.show(core.getLangText("woodSitsInFirepit"));
            core.playSoundFX("woodPlace1");
            return;
        }
        if (steps.isSet("logPlaced") && selected == "flint") {
            lightFire();
            return;
        }
        if (!selected.empty()) {
            message.wrongItem();
            return;
        }
        message.show(core.getLangText("oldFirepit"));
    }

    // The flint is a tool: it stays in the satchel, only the selection clears.
    void lightFire() {
        steps.set("fireLit");
        saveSteps();
        inventory.clearSelectedItem();
        core.playSoundFX("strikeMatch");
        startAmbience(kFireLoop);
        hidePicture("darkness", 1000);
        revealItem("bomb");
        core.playSoundFX("trail4PuzzleAmuletFlash", 0, 0.5);
        engine::scheduler().to(flames_, {.alpha = 1.0}, {.time = 500});
        flames_->play();
    }
};

WH_REGISTER_SCENE(SceneCave1, "scene_cave_1");

}  // namespace wh
