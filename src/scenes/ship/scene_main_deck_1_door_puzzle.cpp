// The plate on the captain's door: four sockets in a square for the four
// large gold rings. Any ring seats in any socket; each seated ring is turned
// by dragging until the four stand as the carved ring on gun deck 1 shows.
// Then the plate slides aside in place over a lock, and the gold key turned
// in it leads back to the main deck, which opens the door.
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/library_inventory.h"
#include "library/library_message.h"
#include "library/puzzle_mechanics.h"

namespace wh {

class SceneMainDeck1DoorPuzzle : public PuzzleScene {
public:
    SceneMainDeck1DoorPuzzle() : PuzzleScene("scene_main_deck_1_door_puzzle") {}

    SceneDef define() override {
        SceneDef d{
            .pictures = {
                {.name = "key", .path = "images/puzzles/main_deck_1_door/key.png", .x = 513, .y = 384, .hidden = true},
                {.name = "shadow", .path = "images/puzzles/main_deck_1_door/shadow.png", .x = 513, .y = 384},
                {.name = "mask", .path = "images/puzzles/main_deck_1_door/mask.jpg", .x = 869, .y = 384},
            },
            .hotspots = {{.name = "lock", .area = {513, 384, 150, 100}, .onlyIf = "mainDeck1DoorPuzzleCompleted",
                          .onTap = [this] { lock(); }}},
        };
        for (int n = 1; n <= 4; ++n)
            d.hotspots.push_back({.name = "socket" + std::to_string(n), .area = {kSockets[n - 1].x, kSockets[n - 1].y, 170, 170},
                                  .offIf = ringFlag(n), .onTap = [this, n] { seat(n); }});
        return d;
    }

    PuzzleDef puzzle() override {
        return {.layoutKey = "mainDeck1DoorPuzzle",
                .solvedFlag = "mainDeck1DoorPuzzleCompleted",
                .returning = false,
                .photoUsed = "gun_deck_1_ring"};
    }

    void onCreate(const Params&) override {
        // The plate and its rings slide as one, under the shadow and the mask.
        plate_ = newLayer("shadow");
        plate_->name = "plate";
        engine::newImage(plate_.get(), "images/puzzles/main_deck_1_door/puzzle_bg.jpg", 513, 384);
        auto angles = settings.getNumbers("mainDeck1DoorPuzzle", 4);
        for (int n = 1; n <= 4; ++n) {
            auto ring = engine::newImage(plate_.get(), "images/puzzles/main_deck_1_door/ring.png", kSockets[n - 1].x,
                                         kSockets[n - 1].y);
            ring->name = "ring" + std::to_string(n);
            ring->alpha = steps.isSet(ringFlag(n)) ? 1 : 0;
            ring->rotation = angles[n - 1];
            rings_[n - 1] = ring;
            dials_[n - 1].build(*this, {.touched = ring,
                                        .turned = ring,
                                        .centre = kSockets[n - 1],
                                        .tickSound = "wheelDialTurn",
                                        .tickFactor = 0.1,
                                        .normaliseEveryMove = false,
                                        .normaliseOnRelease = false,
                                        .wholeTurns = true,
                                        .onRelease = [this](double) { released(); }});
        }
        plate_->isVisible = !solved();
        if (steps.isSet("mainDeck1LockCompleted")) {
            showPicture("key");
            picture("key")->rotation = 90;
        }
    }

private:
    static constexpr Point kSockets[4] = {{411, 284}, {612, 284}, {411, 480}, {612, 480}};
    // Each ring's band of the solved test, bounds excluded.
    static constexpr double kBands[4][2] = {{30, 60}, {210, 240}, {260, 280}, {170, 190}};
    std::shared_ptr<engine::Group> plate_;
    std::shared_ptr<engine::Image> rings_[4];
    Dial dials_[4];

    static std::string ringFlag(int n) { return "ring" + std::to_string(n) + "Added"; }

    void seat(int n) {
        const std::string& held = currentSelectedItem;
        if (held == "gold_ring_1" || held == "gold_ring_2" || held == "gold_ring_3" || held == "gold_ring_4") {
            std::string ring = held;
            rings_[n - 1]->alpha = 1;
            steps.set(ringFlag(n));
            core.playSoundFX("mainDeck1DoorPuzzlePlaceGoldRing", 0, 0.5);
            setSpot("socket" + std::to_string(n), false);
            saveSteps();
            inventory.removeItemFromInventory(ring);
            return;
        }
        if (!held.empty()) {
            message.wrongItem();
            return;
        }
        for (int k = 1; k <= 4; ++k)
            if (steps.isSet(ringFlag(k))) return;
        message.show(core.getLangText("circularShapes"));
    }

    void released() {
        json layout = json::array();
        for (auto& ring : rings_) layout.push_back(ring->rotation);
        saveLayout(layout);
        for (int i = 0; i < 4; ++i) {
            double a = rings_[i]->rotation;
            if (!(a > kBands[i][0] && a < kBands[i][1])) return;
        }
        setSpot("lock", true);
        solve();
    }

    // The rings solved, the plate slides aside; the player stays.
    void openInPlace() override {
        engine::scheduler().to(plate_, {.x = plate_->x + 405}, {.time = 1500});
        core.playSoundFX("mainDeck1DoorPuzzleSlide", 0, 0.5);
    }

    void lock() {
        if (currentSelectedItem == "gold_key") {
            turnKey({.item = "gold_key", .flag = "mainDeck1LockCompleted", .picture = "key", .to = "scene_main_deck_1",
                     .puzzleMusicOut = true});
            return;
        }
        if (!currentSelectedItem.empty()) {
            message.wrongItem();
            return;
        }
        message.show(core.getLangText("oldLock"));
        core.playSoundFX("placeObject7", 0, 0.5);
    }
};

WH_REGISTER_SCENE(SceneMainDeck1DoorPuzzle, "scene_main_deck_1_door_puzzle");
WH_LAYOUT_CHECK("mainDeck1DoorPuzzle", [](const json& v) { return isAngleList(v, 4); });

}  // namespace wh
