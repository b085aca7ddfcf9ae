// The music box on the bunks' shelf. The captain's cylinder fits into it, and
// a drawer then opens with the second brass key.
#include "library/library_core.h"
#include "library/library_inventory.h"
#include "library/library_message.h"
#include "library/scene_frame.h"

namespace wh {

// One flag, musicBoxCylinderPlaced, holds the whole state of the box. Using the cylinder on the
// box hotspot sets it and shows the cylinder; a second later openDrawer() brings in the drawer and
// its key. On a later visit the same flag shows both pictures, offers the key until it is taken
// and keeps the hotspot off.
class SceneMusicBox : public GameScene {
public:
    SceneMusicBox() : GameScene("scene_music_box") {}

    SceneDef define() override {
        return {
            .pictures = {
                {.name = "cylinder", .path = "images/objects/obj_music_box_cylinder.jpg", .x = 530, .y = 300,
                 .shownIf = "musicBoxCylinderPlaced"},
                {.name = "drawer", .path = "images/objects/obj_music_box_drawer.jpg", .x = 530, .y = 520,
                 .shownIf = "musicBoxCylinderPlaced"},
            },
            .items = {
                {.item = "brass_key", .path = "images/items/item_brass_key_2.png", .x = 530, .y = 520,
                 .takenFlag = "itemBrassKey2Taken", .revealedBy = "musicBoxCylinderPlaced", .takeText = "takeBrassKey"},
            },
            .hotspots = {
                {.name = "box", .area = {530, 300, 450, 140}, .offIf = "musicBoxCylinderPlaced",
                 .use = ItemUse{.flag = "musicBoxCylinderPlaced",
                                .expects = "cylinder",
                                .sound = "musicBoxCylinder",
                                .factor = 1,
                                .text = "cylinderFits",
                                .showPictures = {"cylinder"},
                                .fadeTime = 0,
                                .spotsOff = {"box"},
                                .afterUse = [this] { after(1000, [this] { openDrawer(); }); },
                                .describe = "dustyMusicBox",
                                .describeTime = 5000}},
            },
        };
    }

private:
    // Called 1000 ms after the cylinder is placed, so with the 800 ms fades drawer and key stand
    // fully visible at about 1800 ms. It sets no flag: define() ties what it shows to
    // musicBoxCylinderPlaced, so later visits don't depend on it having run.
    void openDrawer() {
        core.playSoundFX("musicBoxDrawer", 0, 0.8);
        showPicture("drawer", 800);
        revealItem("brass_key", 800);
    }
};

WH_REGISTER_SCENE(SceneMusicBox, "scene_music_box");

}  // namespace wh
