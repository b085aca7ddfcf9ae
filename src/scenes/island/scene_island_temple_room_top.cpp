// The room behind the temple's double door: the green gemstone before the
// small door of the wall puzzle, gold object 2, a hook over an opening in the
// floor, and a window. The solved wall slides up and the lens behind it moves
// forward; the sun's beam through the window falls on the wall, or on the
// lens, which bends it down into the lower room.
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/library_hud.h"
#include "library/library_inventory.h"
#include "library/library_message.h"
#include "library/light_beam.h"
#include "library/puzzle_mechanics.h"
#include "scenes/island/temple_wall.h"

#include <algorithm>

namespace wh {

using engine::scheduler;

class SceneIslandTempleRoomTop : public GameScene {
public:
    SceneIslandTempleRoomTop() : GameScene("scene_island_temple_room_top") {}

    SceneDef define() override {
        wallMove_ = steps.isSet("islandTempleRoomTopWallPuzzleSolved") && !steps.isSet("islandTempleRoomTopWallPuzzleMoved");
        beamArrival_ = !wallMove_ &&
                       beamStagePending("islandTempleRoomTopLightBeamCutScene", "islandTempleRoomTopLightBeamShown");
        bool branch = wallMove_ || beamArrival_;
        return {
            .showOverlay = !branch,
            .pictures = {
                {.name = "wallMask", .path = "images/objects/obj_island_temple_room_top_wall_puzzle_mask.png", .x = 512,
                 .y = 100},
                {.name = "rope", .path = "images/objects/obj_island_temple_room_top_rope_placed.jpg", .x = 330, .y = 600,
                 .shownIf = "islandTempleRoomTopRopePlaced"},
                {.name = "smallDoor", .path = "images/objects/obj_island_temple_room_top_puzzle_door.png", .x = 512,
                 .y = steps.isSet("itemGreenGemstoneTaken") ? kDoorOpenY : kDoorShutY},
                {.name = "bentBeam", .path = "images/objects/obj_island_temple_room_top_light_refraction.png", .x = 420,
                 .y = 520, .hidden = true},
                {.name = "beamOnLens", .path = "images/objects/obj_island_temple_room_top_beam.png", .x = 740, .y = 260,
                 .hidden = true},
                {.name = "beamOnWall", .path = "images/objects/obj_island_temple_room_top_beam_full.png", .x = 700,
                 .y = 260, .hidden = true},
                {.name = "lensGlow", .path = "images/objects/obj_island_temple_room_top_glow.png", .x = 512, .y = 260,
                 .hidden = true},
            },
            .items = {
                {.item = "island_trail_2_altar_gold_object_2",
                 .path = "images/items/item_island_trail_2_altar_gold_object_2.jpg", .x = 760, .y = 560,
                 .takenFlag = "itemIslandTrail2AltarGoldObject2Taken", .takeText = "takeGoldObject"},
                {.item = "green_gemstone", .path = "images/items/item_green_gemstone.jpg", .x = 512, .y = 330,
                 .takenFlag = "itemGreenGemstoneTaken", .takeText = "takeGreenGemstone",
                 .afterTake = [this] { gemstoneTaken(); }},
            },
            .hotspots = {
                {.name = "back", .area = {512, 718, 1024, 100}, .edge = Edge::Bottom,
                 .move = fadeTo("scene_island_temple_outside", Footsteps::Stone)},
                {.name = "opening", .area = {420, 560, 420, 120}, .onTap = [this] { hookOrOpening("peerDownHole"); }},
                {.name = "hook", .area = {330, 560, 90, 90}, .onTap = [this] { hookOrOpening("hookSecure"); }},
                {.name = "window", .area = {900, 300, 160, 420}, .onTap = [] {
                     if (steps.isSet("islandTempleRoomTopLightBeamShown"))
                         message.show(core.getLangText("lightBeamInWindow"));
                 }},
                {.name = "wallPuzzle", .area = {512, 260, 260, 220}, .onlyIf = "itemGreenGemstoneTaken",
                 .onTap = [this] { wallSpot(); }},
            },
        };
    }

    void onCreate(const Params&) override {
        bool moved = steps.isSet("islandTempleRoomTopWallPuzzleMoved");
        // Behind the wall: the lens, at half size until it moves forward.
        lens_ = engine::newImage(nullptr, "images/objects/obj_island_temple_room_top_lens.png", 512, 260);
        lens_->name = "lens";
        view().insertAt(1, lens_);
        wall_ = engine::newGroup(nullptr);
        wall_->name = "wall";
        view().insertAt(2, wall_);
        engine::newImage(wall_.get(), "images/objects/obj_island_temple_room_top_wall_puzzle.png", 512, 260);
        auto mini = miniatureGroup(*wall_, 450, 204, 0.12, 0.12);
        auto states = settings.getNumbers("islandTempleRoomTopWall", 12);
        const std::string dir = "images/puzzles/island_temple_room_top_wall/";
        for (int pass = 0; pass < 2; ++pass)
            for (int i = 0; i < 12; ++i) {
                auto look = kTempleWallTileLooks[static_cast<size_t>(states[static_cast<size_t>(i)]) & 3];
                auto t = engine::newImage(mini.get(), dir + std::to_string(i + 1) + (pass == 0 ? "_out.png" : "_in.png"),
                                          329 + 122 * (i % 4), 262 + 122 * (i / 4));
                t->alpha = pass == 0 ? look.out : look.in;
            }
        // The front layer takes the lens once the wall has moved, before the
        // small door and the bent beam.
        front_ = engine::newGroup(nullptr);
        front_->name = "frontLayer";
        auto& list = view().children;
        auto beam = picture("bentBeam");
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == beam.get(); });
        view().insertAt(static_cast<size_t>(it - list.begin()) + 1, front_);
        if (moved) {
            wall_->isVisible = false;
            front_->insert(lens_);
        } else {
            lens_->xScale = lens_->yScale = 0.5;
        }
        // The gemstone lies topmost, over the wall-puzzle spot.
        if (auto g = itemPicture("green_gemstone")) g->toFront();
    }

    void beforeShow(const Params&) override {
        bool moved = steps.isSet("islandTempleRoomTopWallPuzzleMoved"), beam = steps.isSet("islandTempleRoomTopLightBeamShown");
        if (beam && !moved) core.glow(*picture("beamOnWall"));
        if (beam && moved)
            for (const char* p : {"beamOnLens", "lensGlow"}) core.glow(*picture(p));
        if (steps.isSet("islandTempleRoomTopLightRefractionShown")) core.glow(*picture("bentBeam"));
        branchRunning_ = wallMove_ || beamArrival_;
        if (branchRunning_) setSpots(false);
    }

    void onShown(const Params&) override {
        if (branchRunning_) hud.hideUntouchable();  // also when the branch finds it shown
        if (wallMove_) moveWall();
        else if (beamArrival_) beamArrives();
    }

private:
    static constexpr const char* kSpots[] = {"back", "opening", "hook", "window", "wallPuzzle"};
    static constexpr double kDoorShutY = 247, kDoorOpenY = 67;
    bool wallMove_ = false, beamArrival_ = false, branchRunning_ = false;
    std::shared_ptr<engine::Image> lens_;
    std::shared_ptr<engine::Group> wall_, front_;

    void setSpots(bool on) {
        for (const char* s : kSpots) setSpot(s, on && (std::string(s) != "wallPuzzle" || steps.isSet("itemGreenGemstoneTaken")));
    }
    // The branch is over: the overlay and the spots come back.
    void giveControlBack() {
        branchRunning_ = false;
        hud.show();
        setSpots(true);
    }

    void gemstoneTaken() {
        // During a branch the wall spot waits for its end, so that the
        // branch's closing move never finds the player in the wall puzzle.
        if (!branchRunning_) setSpot("wallPuzzle", true);
        after(300, [this] {
            core.playSoundFX("slideObject3");
            scheduler().to(picture("smallDoor"), {.y = kDoorOpenY}, {.time = 2000});
        });
    }

    void hookOrOpening(const char* describe) {
        if (steps.isSet("islandTempleRoomTopRopePlaced")) {
            move(Move{.to = "scene_island_temple_room_bottom", .kind = MoveKind::SlideUp, .sound = "ropeDown1"});
        } else if (currentSelectedItem == "rope") {
            steps.set("islandTempleRoomTopRopePlaced");
            saveSteps();
            core.playSoundFX("clothShort");
            inventory.removeItemFromInventory("rope");
            showPicture("rope", 300);
        } else if (!currentSelectedItem.empty()) {
            message.wrongItem();
        } else {
            message.show(core.getLangText(describe));
        }
    }

    void wallSpot() {
        if (steps.isSet("islandTempleRoomTopLightRefractionShown")) message.show(core.getLangText("lightBeamInCrystal"));
        else if (steps.isSet("islandTempleRoomTopWallPuzzleMoved")) message.show(core.getLangText("largeCrystalMovedIntoRoom"));
        else move(zoomInto("scene_island_temple_room_top_wall_puzzle", {512, 260}));
    }

    // The flags of the bent beam, saved in one step: the lower room's
    // hand-over with the rope tied, else its lit state.
    static void saveBentBeam(bool recordReturn) {
        steps.set("islandTempleRoomTopLightRefractionShown");
        bool rope = steps.isSet("islandTempleRoomTopRopePlaced");
        steps.set(rope ? "islandTempleRoomBottomLightRefractionCutScene" : "islandTempleRoomBottomLightRefractionShown");
        saveSteps();
        if (rope && recordReturn) {
            settings.set("lightBeamCutSceneRedirectScene", "scene_island_temple_room_top");
            saveSettings();
        }
    }

    // The solved wall slides up, the lens moves forward and grows; with the
    // beam already at the window, the lens bends it down at once. Every flag
    // is saved as the move begins.
    void moveWall() {
        bool beam = steps.isSet("islandTempleRoomTopLightBeamShown");
        steps.set("islandTempleRoomTopWallPuzzleMoved");
        saveSteps();
        if (beam) saveBentBeam(true);
        bool rope = steps.isSet("islandTempleRoomTopRopePlaced");
        after(600, [this, beam, rope] {
            core.playSoundFX("stoneSlide2");
            scheduler().to(wall_, {.y = -146.0}, {.time = 2000, .onComplete = [this, beam, rope] {
                wall_->isVisible = false;
                front_->insert(lens_);
                after(300, [this, beam, rope] {
                    core.playSoundFX("slideObject5");
                    scheduler().to(lens_, {.xScale = 1.0, .yScale = 1.0}, {.time = 2000, .onComplete = [this, beam, rope] {
                        if (!beam) {
                            giveControlBack();
                            return;
                        }
                        auto onWall = picture("beamOnWall");
                        scheduler().cancelTweensOf(onWall.get());
                        scheduler().to(onWall, {.alpha = 0.0}, {.time = 300});
                        bendBeam(rope, [this] { giveControlBack(); });
                    }});
                });
            }});
        });
    }

    // The beam comes through the window: onto the moved lens, which bends it
    // down, or onto the standing wall. Every flag is saved as it arrives.
    void beamArrives() {
        steps.set("islandTempleRoomTopLightBeamShown");
        saveSteps();
        bool moved = steps.isSet("islandTempleRoomTopWallPuzzleMoved");
        if (!moved) {
            after(600, [this] {
                core.glow(*picture("beamOnWall"));
                core.playSoundFX("flash1");
                after(1500, [this] { endRun(); });
            });
            return;
        }
        saveBentBeam(false);
        bool rope = steps.isSet("islandTempleRoomTopRopePlaced");
        after(1200, [this, rope] { bendBeam(rope, [this] { endRun(); }); });
    }

    // The lens catches the beam and, 1200 ms later, bends it down: into the
    // lower room 2000 ms after that with the rope tied, else `withoutRope`.
    void bendBeam(bool rope, std::function<void()> withoutRope) {
        core.glow(*picture("beamOnLens"));
        core.glow(*picture("lensGlow"));
        core.playSoundFX("flash1");
        after(1200, [this, rope, withoutRope] {
            core.glow(*picture("bentBeam"));
            if (!rope) {
                withoutRope();
                return;
            }
            after(2000, [] { core.slideUpToScene("scene_island_temple_room_bottom"); });
        });
    }

    void endRun() {
        branchRunning_ = false;
        std::vector<std::string> spots(std::begin(kSpots), std::end(kSpots));
        if (!steps.isSet("itemGreenGemstoneTaken")) spots.pop_back();
        beamReturn(*this, spots);
    }
};

WH_REGISTER_SCENE(SceneIslandTempleRoomTop, "scene_island_temple_room_top");

}  // namespace wh
