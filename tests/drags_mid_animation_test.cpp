// Pieces caught again while they still move, a tap that overtakes a movement
// under way, and the channel a dial ticks on, played headless.
#include "game_fixture.h"

#include "engine/audio.h"
#include "engine/input.h"
#include "library/library_core.h"
#include "library/state.h"

#include <string>
#include <vector>

using nlohmann::json;
using testing_support::inScene;

namespace {

using engine::TouchPhase;

class DragsMidAnimation : public testing_support::SceneTest {
protected:
    // A drag from the piece's drawn place to `to`, with a frame between the
    // moves and before the end, so that a tween left running would move it.
    void regrab(const engine::DisplayObject& piece, double toX, double toY) {
        double x = piece.x, y = piece.y;
        engine::injectTouch(TouchPhase::Began, x, y);
        engine::injectTouch(TouchPhase::Moved, (x + toX) / 2, (y + toY) / 2);
        wait(20);
        engine::injectTouch(TouchPhase::Moved, toX, toY);
        wait(20);
        engine::injectTouch(TouchPhase::Ended, toX, toY);
    }
    void drop(double fromX, double fromY, double toX, double toY) {
        engine::injectTouch(TouchPhase::Began, fromX, fromY);
        engine::injectTouch(TouchPhase::Moved, toX, toY);
        engine::injectTouch(TouchPhase::Ended, toX, toY);
    }
};

// A piece dropped where it cannot stay slides back for 200 ms; caught 48 ms
// into it and dropped on a free place, it stays there and is saved there: a
// hold tile on the free slot 10, a stone-wall bar on the joint of the two
// dials that face it (so the dials beside it are locked by a bar that is
// where it is drawn).
TEST_F(DragsMidAnimation, APieceCaughtWhileItSlidesBackGoesWhereTheFingerDropsIt) {
    struct Case {
        const char* scene;
        json settings;
        const char* piece;
        double fromX, fromY, farX, farY, toX, toY;
        const char* layoutKey;
        int entry;
    };
    const Case cases[] = {
        {"scene_hold_puzzle", json::object(), "looseTile1", 330, 206, 520, 650, 627, 328, "holdPuzzle", 0},
        // Dials 1 and 2 face the horizontal joint between them.
        {"scene_island_beach_3_stone_wall_puzzle", {{"islandBeach3StoneWallRotations", {90, 270, 0, 0, 0, 0}}}, "bar2",
         826, 298, 700, 620, 427, 298, "islandBeach3StoneWallDraggable", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        freshFolder();
        seedSteps({{"holdWaterDrained", true}});
        if (!c.settings.empty()) seedSettings(c.settings);
        start();
        enter(c.scene);
        wait(600);
        auto* piece = inScene(c.piece);
        ASSERT_NE(piece, nullptr);
        drop(c.fromX, c.fromY, c.farX, c.farY);
        wait(48);
        ASSERT_GT(piece->y, c.fromY);  // on its way back
        regrab(*piece, c.toX, c.toY);
        EXPECT_EQ(savedSetting(c.layoutKey)[c.entry], json({c.toX, c.toY}));
        wait(250);
        EXPECT_EQ(piece->x, c.toX);
        EXPECT_EQ(piece->y, c.toY);
    }
}

// The lens set in the 600 ms pause of an empty tap's bracket movement: that
// movement's closing step never runs; the lens's own movement parts the
// brackets with one sound.
TEST_F(DragsMidAnimation, TheLensSetWhileTheBracketsPauseStopsTheirEarlierMovement) {
    seedSave(R"({"itemLargeGlassLensTaken":true,"islandTrail3FastTravelClosed":true})", R"(["large_glass_lens"])");
    start();
    enter("scene_island_sun_altar");
    wait(600);
    tap(512, 243);  // nothing selected: the brackets part, pause and close
    EXPECT_EQ(plays("stoneSlide7"), 1);
    wait(2500 + 300);
    select("large_glass_lens");
    tap(512, 243);
    ASSERT_TRUE(savedFlag("islandSunAltarGlassLensPlaced"));
    wait(400);  // past the end of the earlier pause
    EXPECT_EQ(plays("stoneSlide7"), 1);
    wait(2150);  // 2550 after the lens: parted, before the closing
    EXPECT_DOUBLE_EQ(game()->picture("bracketLeft")->rotation, -5);
    EXPECT_DOUBLE_EQ(game()->picture("bracketRight")->rotation, 5);
}

// A dial's tick plays on a channel of the scene's own: with every other
// channel taken by sounds that go on, a drag still ticks there, and no other
// sound is turned down to the tick's level.
TEST_F(DragsMidAnimation, TheRingDialAndSafeTicksKeepTheirOwnChannel) {
    struct Case {
        const char* scene;
        const char* flags;
        double cx, cy, radius;
    };
    const Case cases[] = {
        {"scene_main_deck_1_door_puzzle", R"({"ring1Added":true})", 411, 284, 60},
        {"scene_wheel_1_puzzle", "{}", 223, 359, 50},
        {"scene_captains_room_safe", R"({"captainsRoomSwordPlaced":true})", 507, 383, 130},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        freshFolder();
        seedSave(c.flags);
        start();
        enter(c.scene);
        wait(300);
        auto& audio = engine::audio();
        while (audio.findFreeChannel() != 0) wh::core.playSoundFX("menuButtonClick", -1);
        dragArc(c.cx, c.cy, c.radius, 0, 40);
        EXPECT_EQ(plays("wheelDialTurn"), 1);
        double volume = std::min(1.0, wh::settings.getNumber("soundVolume"));
        for (auto& ch : audio.playingChannels()) {
            if (ch.label == "menuButtonClick") {
                EXPECT_DOUBLE_EQ(ch.volume, volume) << "channel " << ch.channel;
            }
        }
        // Once the scene is left its channel is free for any sound.
        int tickChannel = 0;
        for (auto& ch : audio.playingChannels())
            if (ch.label == "wheelDialTurn") tickChannel = ch.channel;
        ASSERT_NE(tickChannel, 0);
        audio.stop(tickChannel);
        EXPECT_EQ(audio.findFreeChannel(), 0);
        enter("scene_beach_1");
        EXPECT_FALSE(audio.isReservedChannel(tickChannel));
    }
}

}  // namespace
