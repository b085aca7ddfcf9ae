// The well, straight ahead of the first fork. The bucket from the ship hangs
// on the hook at the left, the crank lowers it and brings it up full. The
// stone panel at the right holds the coin puzzle; once it is solved the panel
// opens on the next arrival and uncovers the brass key for chest 2.
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/library_inventory.h"
#include "library/library_message.h"
#include "library/scene_frame.h"

namespace wh {

using engine::scheduler;

class SceneTrail3 : public GameScene {
public:
    SceneTrail3() : GameScene("scene_trail_3") {}

    SceneDef define() override {
        return {
            .birdChirp = true,
            .birds = PerchedBirds{.slots = {{732, 834, 195, 250, 450}, {842, 938, 120, 246, 500}, {865, 990, 321, 378, 580}},
                                  .scale = 0.7,
                                  .flightTime = 1500,
                                  .sheet = "images/animations/bird_flying_left.png"},
            .pictures = {
                {.name = "rope", .path = "images/objects/obj_trail_3_well_rope_down.jpg", .x = 430, .y = 420, .hidden = true},
                {.name = "crank1", .path = crankFrame(1), .x = kCrankX, .y = kCrankY, .hidden = true},
                {.name = "crank2", .path = crankFrame(2), .x = kCrankX, .y = kCrankY, .hidden = true},
                {.name = "crank3", .path = crankFrame(3), .x = kCrankX, .y = kCrankY, .hidden = true},
                {.name = "crank4", .path = crankFrame(4), .x = kCrankX, .y = kCrankY, .hidden = true},
                {.name = "bucketEmpty", .path = "images/objects/obj_trail_3_well_bucket_empty.jpg", .x = kBucketX,
                 .y = kBucketY, .shownIf = "bucketPlaced", .hiddenIf = "bucketWaterAdded"},
                {.name = "panelOpen", .path = "images/objects/obj_trail_3_puzzle_open.jpg", .x = 763, .y = 468,
                 .shownIf = "trail3PuzzleOpen"},
            },
            .items = {
                {.item = "bucket_water", .path = "images/items/item_bucket_water.jpg", .x = kBucketX, .y = kBucketY,
                 .takenFlag = "itemBucketWaterTaken", .revealedBy = "bucketWaterAdded", .takeText = "takeWaterBucket"},
                {.item = "brass_key", .path = "images/items/item_brass_key.jpg", .x = 763, .y = 468,
                 .takenFlag = "itemBrassKeyTaken", .revealedBy = "trail3PuzzleOpen", .takeText = "takeBrassKey"},
            },
            .hotspots = {
                {.name = "pathBack", .area = {512, 718, 700, 100}, .edge = Edge::Bottom,
                 .move = fadeTo("scene_trail_1", Footsteps::Gravel)},
                {.name = "hook", .area = {300, 380, 130, 180}, .offIf = "bucketWaterAdded",
                 .use = ItemUse{.flag = "bucketPlaced",
                                // The empty bucket hangs there: the hook answers as before it did.
                                .whenDone = [this] { hookWithBucket(); },
                                .expects = "bucket",
                                .sound = "cave1PlaceWood",
                                .factor = 0.4,
                                .showPictures = {"bucketEmpty"},
                                .fadeTime = 0,
                                .describe = "peerIntoWell",
                                .describeTime = 5000}},
                {.name = "crank", .area = {kCrankX, kCrankY, 130, 130}, .onTap = [this] { crank(); }},
                {.name = "panel", .area = {763, 468, 180, 200}, .offIf = "trail3PuzzleOpen",
                 .move = zoomInto("scene_trail_3_puzzle", {763, 468})},
            },
            // The panel opens once, on the first arrival after the coin puzzle
            // is solved; the reaction starts already before the scene shows.
            .rewards = {{.cause = "trail3PuzzleCompleted", .effect = "trail3PuzzleOpen", .delay = 800, .beforeShown = true,
                         .animate = [this] { openPanel(); }}},
        };
    }

    // The flag of the opening is saved before the scene shows: from that
    // moment the panel no longer leads into the solved puzzle.
    void beforeShow(const Params&) override {
        if (steps.isSet("trail3PuzzleOpen")) setSpot("panel", false);
    }

private:
    static constexpr double kCrankX = 560, kCrankY = 280;
    static constexpr double kBucketX = 300, kBucketY = 410;

    static std::string crankFrame(int i) {
        return "images/objects/obj_trail_3_well_handle_moving_" + std::to_string(i) + ".jpg";
    }

    void hookWithBucket() {
        if (!currentSelectedItem.empty()) message.wrongItem();
        else message.show(core.getLangText("peerIntoWell"), 5000);
    }

    void crank() {
        if (steps.isSet("bucketWaterAdded")) return;
        core.playSoundFX("gearsLifting2", 0, 0.4);
        if (!steps.isSet("bucketPlaced")) {
            message.show(core.getLangText("wellCrankWorks"));
        } else {
            hidePicture("bucketEmpty", 800);
            steps.set("bucketWaterAdded");
            saveSteps();
        }
        crankSequence();
    }

    // The rope goes down and comes up while the crank turns through its four
    // frames, 800 ms each. A new tap starts it again from the first frame, so
    // the bucket always rises 1600 ms after the tap that filled it.
    void crankSequence() {
        auto rope = picture("rope");
        std::shared_ptr<engine::Image> frame[4];
        for (int i = 0; i < 4; ++i) {
            frame[i] = picture("crank" + std::to_string(i + 1));
            scheduler().cancelTweensOf(frame[i].get());
            if (i > 0) frame[i]->alpha = 0;
        }
        scheduler().cancelTweensOf(rope.get());
        scheduler().to(rope, {.alpha = 1.0}, {.time = 1600});
        auto f1 = frame[0], f2 = frame[1], f3 = frame[2], f4 = frame[3];
        scheduler().to(f1, {.alpha = 1.0}, {.time = 800, .onComplete = [this, rope, f1, f2, f3, f4] {
            scheduler().to(f2, {.alpha = 1.0}, {.time = 800, .onComplete = [this, rope, f1, f2, f3, f4] {
                if (steps.isSet("bucketWaterAdded")) bucketRises();
                scheduler().to(rope, {.alpha = 0.0}, {.time = 1600});
                scheduler().to(f3, {.alpha = 1.0}, {.time = 800, .onComplete = [f1, f2, f3, f4] {
                    scheduler().to(f4, {.alpha = 1.0}, {.time = 800, .onComplete = [f1, f2, f3, f4] {
                        f1->alpha = f2->alpha = f3->alpha = 0;
                        scheduler().to(f4, {.alpha = 0.0}, {.time = 800});
                    }});
                }});
            }});
        }});
    }

    void bucketRises() {
        core.playSoundFX("trail3WellBucket");
        revealItem("bucket_water", 1600, 0.01);  // takes touches from the moment it starts to rise
        setSpot("hook", false);
    }

    void openPanel() {
        core.playSoundFX("trail6HandleUp");
        showPicture("panelOpen", 800);
        revealItem("brass_key", 800);
        setSpot("panel", false);
    }
};

WH_REGISTER_SCENE(SceneTrail3, "scene_trail_3");

}  // namespace wh
