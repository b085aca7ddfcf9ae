// The crank room behind the hall's left door. Its machine comes to life in
// stages: the wall dial puzzle moves a crank plate into place, the crank
// handle fits it, a first turn swings the chain from the wall hook into the
// pedestal's lid, a second lifts the pedestal, whose button puzzle, once
// solved, lifts it once more and bares its slot.
#include "engine/scheduler.h"
#include "library/crank_socket.h"
#include "library/library_core.h"
#include "library/library_hud.h"
#include "library/library_message.h"
#include "library/scene_frame.h"

namespace wh {

using engine::scheduler;

namespace {

// The parts that rise with the pedestal: picture, x, and y at rest, after the
// first lift and after the second.
struct Riser {
    const char* name;
    const char* path;
    // The array y is indexed by stage, 0 to 2. Each part climbs by 100 and then by 60, as the
    // pedestal does from 537 to 437 to 377; unequal steps would pull the parts away from one
    // another.
    double x, y[3];
};
// The order counts: define() picks the parts by index, and tapPedestal() reads the lid's resting
// height from entry 3.
const Riser kRisers[] = {
    {"pedestal", "images/objects/obj_fort_hall_room_left_pedestal_back.png", 306, {537, 437, 377}},
    {"key", "images/objects/obj_fort_hall_room_left_key.jpg", 435, {605, 505, 445}},
    {"goldObject", "images/objects/obj_fort_hall_room_left_gold_object.jpg", 493, {601, 501, 441}},
    {"lid", "images/objects/obj_fort_hall_room_left_pedestal_lid.png", 476, {431, 331, 271}},
    {"chain", "images/objects/obj_fort_hall_room_left_hook_chain.png", 469, {-4, -104, -164}},
    {"lidEye", "images/objects/obj_fort_hall_room_left_pedestal_lid_hook_eye_top.png", 482, {400, 300, 240}},
};
// These names must match the hotspots in define(); allSpots() switches exactly this list.
const char* const kSpots[] = {"carving", "pedestal", "pedestalFoot", "machine", "chain", "rightEdge"};

}  // namespace

// Progress lives in saved flags, not in members: beforeShow() rebuilds the machine from them, and
// the tap handlers choose their action by them. Work done in other scenes, the wall dial and the
// pedestal puzzle, comes back through rewards, while the two crank turns are played and saved
// here. An animation must therefore end in the same positions that beforeShow() sets for its flag,
// or the room would look different on the next visit.
class SceneFortHallRoomLeft : public GameScene {
public:
    SceneFortHallRoomLeft() : GameScene("scene_fort_hall_room_left") {}

    SceneDef define() override {
        SceneDef d{
            // The overlay waits for the plate when its move is due.
            .showOverlay = !(steps.isSet("fortHallRoomLeftWallPuzzleSolved") && !steps.isSet(kPlateMoved)),
        };
        // Builds each part at its stage 0 height; beforeShow() then moves it to the height already
        // reached. The chain is anchored at its top, so that turning it makes it swing.
        auto riser = [&](int i) {
            const Riser& r = kRisers[i];
            Picture p{.name = r.name, .path = r.path, .x = r.x, .y = r.y[0]};
            if (std::string(r.name) == "chain") p.anchorY = 0;
            if (std::string(r.name) == "key") p.hiddenIf = "itemSteelKeyTaken";
            if (std::string(r.name) == "goldObject") p.hiddenIf = "itemClueIslandBeach3StoneWallGoldObjectTaken";
            if (std::string(r.name) == "lidEye") p.shownIf = kChainMoved;
            return p;
        };
        // The mask stands between the third and fourth risers, so a plain loop over kRisers would
        // not give this order. It is not a riser itself and stays put while the others climb.
        d.pictures = {riser(0), riser(1), riser(2),
                      {.name = "pedestalMask", .path = "images/objects/obj_fort_hall_room_left_pedestal_mask.png", .x = 326, .y = 611},
                      riser(3), riser(4), riser(5),
                      {.name = "wallHookEye", .path = "images/objects/obj_fort_hall_room_left_wall_hook_eye_top.png", .x = 769, .y = 264},
                      {.name = "crankPlate", .path = "images/objects/obj_fort_hall_room_left_crank_plate.png", .x = 811, .y = 396},
                      {.name = "crankPlateMask", .path = "images/objects/obj_fort_hall_room_left_crank_plate_mask.png", .x = 829, .y = 399},
                      {.name = "panel", .path = "images/objects/obj_fort_hall_room_left_puzzle_door.png", .x = 798, .y = 402,
                       .hiddenIf = kPlateMoved},
                      {.name = "panelMask", .path = "images/objects/obj_fort_hall_room_left_wall_puzzle_mask.png", .x = 810, .y = 429,
                       .hiddenIf = kPlateMoved},
                      {.name = "recess", .path = "images/objects/obj_fort_hall_room_left_wall_puzzle.jpg", .x = 796, .y = 405,
                       .hiddenIf = "fortHallRoomLeftWallPuzzleSolved"},
                      {.name = "metalDial", .path = "images/objects/obj_fort_hall_room_left_metal_dial.jpg", .x = 791, .y = 405,
                       .shownIf = "fortHallRoomLeftMetalDialPlaced", .hiddenIf = "fortHallRoomLeftWallPuzzleSolved"},
                      {.name = "crankCenter", .path = "images/objects/obj_fort_hall_room_left_crank_center.png", .x = 784, .y = 402,
                       .hidden = true},
                      {.name = "handle", .path = "images/objects/obj_fort_top_3_handle.png", .x = 781, .y = 402, .hidden = true,
                       .anchorX = 0.88, .anchorY = 0.87}};
        d.hotspots = {
            {.name = "carving", .area = {270, 290, 140, 110}, .move = zoomInto("scene_fort_hall_room_left_wall_clue", {270, 290})},
            {.name = "pedestal", .area = {475, 430, 204, 184}, .onTap = [this] { tapPedestal(); }},
            {.name = "pedestalFoot", .area = {475, 480, 360, 100}, .onTap = [this] { tapPedestal(); }},
            {.name = "machine", .area = {757, 398, 170, 160}, .onTap = [this] { tapMachine(); }},
            {.name = "chain", .area = {740, 260, 150, 100}, .offIf = kChainMoved, .describe = "chainIsSecured"},
            {.name = "rightEdge", .area = {940, 400, 160, 380}, .move = fadeTo("scene_fort_hall", Footsteps::Stone)},
        };
        // Only the second lift and the plate's move are rewards, since their causes are set in
        // other scenes. The first lift follows a tap in this room and is started by tapMachine().
        d.rewards = {
            {.cause = "fortHallRoomLeftPedestalPuzzleSolved", .effect = kLifted2, .delay = 600,
             .animate = [this] { rise(2); }},
            {.cause = "fortHallRoomLeftWallPuzzleSolved", .effect = kPlateMoved, .delay = 0,
             .animate = [this] { plateMoves(); }},
        };
        return d;
    }

    void onCreate(const Params&) override {
        // The socket handles only the placing of the handle; the turns are tracked by kChainMoved
        // and kLifted.
        socket_.build(*this, {.placedFlag = kCrankPlaced, .hub = "crankCenter", .arm = "handle", .drawTurned = false});
    }

    void beforeShow(const Params&) override {
        if (steps.isSet(kPlateMoved)) placeAt("crankPlate", 795, 399);
        socket_.applyState();
        picture("chain")->rotation = steps.isSet(kChainMoved) ? 0 : -46;
        // The furthest flag wins: with kLifted set and kLifted2 not, the stage is 1 and the lid
        // stands at 331.
        int stage = steps.isSet(kLifted2) ? 2 : steps.isSet(kLifted) ? 1 : 0;
        for (const Riser& r : kRisers) picture(r.name)->y = r.y[stage];
        // Set after applyState() so that this angle remains; it is where turnHandle() leaves the
        // handle after the second turn.
        if (stage > 0) picture("handle")->rotation = -80;
    }

private:
    static constexpr const char* kPlateMoved = "fortHallRoomLeftCrankPlateMoved";
    static constexpr const char* kCrankPlaced = "fortHallRoomLeftCrankPlaced";
    static constexpr const char* kChainMoved = "fortHallRoomLeftChainMoved";
    static constexpr const char* kLifted = "fortHallRoomLeftPedestalLifted";
    static constexpr const char* kLifted2 = "fortHallRoomLeftPedestalLifted2";
    CrankSocket socket_;

    void placeAt(const char* name, double x, double y) {
        auto p = picture(name);
        p->x = x;
        p->y = y;
    }
    void allSpots(bool on) {
        // The chain's spot stays off once the chain has moved, even when all the others come back
        // on.
        for (const char* s : kSpots) setSpot(s, on && !(std::string(s) == "chain" && steps.isSet(kChainMoved)));
    }
    static void save(const char* flag) {
        steps.set(flag);
        saveSteps();
    }

    // Before the first lift the pedestal only jolts, and only while the lid is exactly at rest, so
    // taps during a jolt do nothing.
    void tapPedestal() {
        if (steps.isSet(kLifted2)) {
            move(zoomInto("scene_fort_hall_room_left_pedestal_slot", {474, 450}));
        } else if (steps.isSet(kLifted)) {
            move(zoomInto("scene_fort_hall_room_left_pedestal_puzzle", {474, 420}));
        } else if (picture("lid")->y == kRisers[3].y[0]) {
            // The stuck pedestal jolts.
            core.playSoundFX("stoneGrindOut", 0, 0.2);
            hidePicture("lidEye");
            auto lid = picture("lid"), body = picture("pedestal");
            // Body and lid rise by 4 and drop back together. The lid must return to 431, its stage
            // 0 height in kRisers, or the test above would refuse every later jolt.
            scheduler().to(body, {.y = 533.0}, {.time = 200, .onComplete = [body] {
                scheduler().to(body, {.y = 537.0}, {.time = 100});
            }});
            scheduler().to(lid, {.y = 427.0}, {.time = 200, .onComplete = [this, lid] {
                scheduler().to(lid, {.y = 431.0}, {.time = 100, .onComplete = [this] {
                    showPicture("lidEye");
                    core.playSoundFX("placeObject8", 0, 2);
                }});
            }});
        }
    }

    // Flags stay set as the machine advances, so the latest stage is tested first. With the plate
    // moved and the crank placed, a tap reaches swingChain(); tested the other way round, it would
    // stop at the socket.
    void tapMachine() {
        if (steps.isSet(kLifted)) {
            message.show(core.getLangText("noMoreUseOfThisMachine"));
        } else if (steps.isSet(kChainMoved)) {
            // Saved before the handle moves, so a second tap during the turn gets the message
            // instead of starting another lift.
            save(kLifted);
            turnHandle([this] { rise(1); });
        } else if (steps.isSet(kCrankPlaced)) {
            swingChain();
        } else if (steps.isSet(kPlateMoved)) {
            socket_.tap();
        } else {
            move(zoomInto("scene_fort_hall_room_left_wall_puzzle", {798, 394}));
        }
    }

    void turnHandle(std::function<void()> then) {
        core.playSoundFX("metalHandle3");
        auto handle = picture("handle");
        // The handle may still be swinging back to 0 from the first turn; that tween must not
        // compete with this one.
        scheduler().cancelTweensOf(handle.get());
        scheduler().to(handle, {.rotation = -80.0}, {.time = 500, .onComplete = std::move(then)});
    }

    // Everything that rises with the pedestal, to its height of `stage`.
    void rise(int stage) {
        core.playSoundFX("gearsLifting1");
        for (const Riser& r : kRisers) scheduler().to(picture(r.name), {.y = r.y[stage]}, {.time = 2000});
    }

    // The first turn frees the chain, which swings over into the lid's eye.
    void swingChain() {
        // Saving first also makes the final allSpots(true) leave the chain's spot off.
        save(kChainMoved);
        hud.hide();
        allSpots(false);
        turnHandle([this] {
            auto handle = picture("handle"), chain = picture("chain");
            scheduler().to(handle, {.rotation = 0.0}, {.time = 500});
            // The chain drops 4 to come off the hook, swings from -46 through to 46 while rising
            // back to -4, slowing at the far end, then falls to 0. With the 500 ms turn, the spots
            // return after about 3600 ms.
            scheduler().to(chain, {.y = 0.0}, {.time = 100, .onComplete = [this, chain] {
                core.playSoundFX("crewDeck2RopetoPulley", 0, 0.5);
                chain->rotation = -46;
                scheduler().to(chain, {.y = -4.0, .rotation = 46.0}, {.time = 2000, .easing = engine::Easing::OutQuad,
                                                                        .onComplete = [this, chain] {
                    scheduler().to(chain, {.rotation = 0.0}, {.time = 1000, .easing = engine::Easing::InQuad,
                                                              .onComplete = [this] {
                        showPicture("lidEye");
                        hud.show();
                        allSpots(true);
                    }});
                }});
            }});
        });
    }

    // The dial's panel slides away, then the crank plate moves into its place.
    void plateMoves() {
        // The spots stay off for the whole move: 600 + 2000 + 600 + 2000 = 5200 ms.
        allSpots(false);
        after(600, [this] {
            core.playSoundFX("slideObject1");
            scheduler().to(picture("panel"), {.x = 720.0, .y = 377.0}, {.time = 2000, .onComplete = [this] {
                hidePicture("panel");
                hidePicture("panelMask");
                after(600, [this] {
                    core.playSoundFX("slideObject5");
                    // The end point equals the one in beforeShow(), so later visits find the plate
                    // in the same place.
                    scheduler().to(picture("crankPlate"), {.x = 795.0, .y = 399.0}, {.time = 2000, .onComplete = [this] {
                        allSpots(true);
                        // Brings back the overlay that define() held back for this arrival.
                        hud.show();
                    }});
                });
            }});
        });
    }
};

WH_REGISTER_SCENE(SceneFortHallRoomLeft, "scene_fort_hall_room_left");

}  // namespace wh
