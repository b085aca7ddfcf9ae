// The overlay and what lives in it: the message banner, show and hide, the map
// button, the photo count, the hint dialog, the satchel with its bar; and the
// clue camera and the map marks of the scenes.
#include "game_fixture.h"

#include "config.h"
#include "engine/platform.h"
#include "library/library_core.h"
#include "library/library_hud.h"
#include "library/library_inventory.h"
#include "library/library_message.h"
#include "library/state.h"

#include <functional>
#include <map>
#include <set>

namespace {

using testing_support::GameTest;
using testing_support::readFile;
using testing_support::writeFile;
using nlohmann::json;
using wh::centerX;
using wh::centerY;
using wh::screenBottom;
using wh::screenLeft;
using wh::screenRight;
using wh::screenTop;
namespace fs = std::filesystem;

// A game scene with nothing in it but one hot spot over the whole canvas that
// counts the touches reaching it. It shows the overlay once shown and hides
// the banner before it is hidden, as every game scene does.
struct ProbeScene : engine::Scene {
    // Static because the scene manager builds the scenes through a factory and the tests hold no
    // instance. It outlives a scene change, so startIn() sets it back to 0.
    static inline int taps = 0;
    void create(engine::Group& view, const engine::Params&) override {
        auto spot = engine::newRect(&view, centerX, centerY, wh::kCanvasWidth, wh::kCanvasHeight);
        spot->name = "probeSpot";
        spot->alpha = 0;
        // The spot is fully transparent, so it has to be marked as hit-testable to go on receiving
        // touches.
        spot->isHitTestable = true;
        spot->addTouchListener([](const engine::TouchEvent& e) {
            // Only the Began phase counts, which makes one tap one count, however many phases it
            // sends.
            if (e.phase == engine::TouchPhase::Began) ++taps;
            return true;
        });
    }
    void show(engine::Phase phase, engine::Group&, const engine::Params&) override {
        if (phase == engine::Phase::Did) wh::hud.show();
    }
    void hide(engine::Phase phase, engine::Group&) override {
        if (phase == engine::Phase::Will) wh::message.hide();
    }
};

// A game running in a game scene, with the overlay shown.
class OverlayTest : public GameTest {
protected:
    // Writes a file into the game's documents folder. The game reads its tables at start-up, so
    // call this before startIn().
    void save(const std::string& file, const json& content) { writeFile(docs() / file, content.dump()); }

    // Starts (or starts again) and enters `sceneName` at once.
    void startIn(const std::string& sceneName = "scene_probe") {
        // A test may call this more than once. A restart makes the game read the files written by
        // save() since the last start.
        if (started) restart();
        else start();
        for (const char* name : {"scene_probe", "scene_probe_2"})
            engine::scenes().registerScene(name, [] { return std::make_unique<ProbeScene>(); });
        ProbeScene::taps = 0;
        // A failed ASSERT in a helper leaves only the helper, not the test that called it.
        ASSERT_TRUE(wh::core.gotoSceneNow(sceneName));
        // Gives the overlay, which the probe scene shows on entering, time to finish its fade-in
        // before a test touches it.
        wait(400);
        ASSERT_TRUE(wh::hud.isShown());
    }
    void startHolding(const std::vector<std::string>& held) {
        save("table_items.json", json(held));
        startIn();
    }
    // The banner's own alpha, without that of the overlay around it. It can be 1 while nothing is
    // seen; worldAlpha() tells what is seen.
    double bannerAlpha() const { return wh::message.groupUserDisplayMessage->alpha; }
    std::string bannerText() const { return wh::message.userDisplayMessageText->text(); }
    void tapBanner() { tap(centerX, screenTop + 40); }
    void tapSatchel() { tap(screenLeft + 50, screenBottom - 55); }
    void tapMapButton() { tap(screenRight - 45, screenBottom - 50); }
    // A point of the open bar (x in canvas units, y within the bar).
    void tapBar(double x, double y) { tap(x, wh::hud.groupItemsHolder->y + y); }
    void tapThumbnail(const std::string& id) {
        double x = 0, y = 0;
        ASSERT_TRUE(wh::inventory.thumbnailCentre(id, x, y)) << id;
        tap(x, y);
    }
    std::vector<std::string> thumbnailPaths() const {
        std::vector<std::string> out;
        // The cast is unchecked: it holds only as long as every child of the thumbnails group is
        // an image. The paths come in slot order.
        for (auto& t : wh::hud.thumbnails->children) out.push_back(static_cast<engine::Image&>(*t).path);
        return out;
    }
    bool selectionShown() const {
        // A label counts as shown only if it is visible, not fully transparent and not empty;
        // failing one of these hides it. The border alone is enough to make a selection show.
        return wh::hud.itemBorder->isVisible || (wh::hud.itemLabelText->isVisible && wh::hud.itemLabelText->alpha > 0 &&
                                                 !wh::hud.itemLabelText->text().empty());
    }
    int cameraGroupsInStage() const {
        int n = 0;
        for (auto& c : engine::stage().children)
            if (c->name == "cameraGroup") ++n;
        return n;
    }
};

// ---------------------------------------------------------------- banner

using Banner = OverlayTest;

TEST_F(Banner, FadesInShowsForItsTimeAndFadesOut) {
    startIn();
    long long t0 = now();
    // By default the text fades in over 200 ms, starts to fade out 4000 ms after the call and is
    // gone at 5000 ms. At 100 ms and at 4500 ms the alpha is therefore 0.5.
    wh::message.show("A chest, locked tight.");
    EXPECT_EQ(bannerText(), "A chest, locked tight.");
    wait(100);
    EXPECT_NEAR(bannerAlpha(), 0.5, 1e-9);
    wait(100);
    EXPECT_DOUBLE_EQ(bannerAlpha(), 1);
    EXPECT_EQ(state()["banner"], "A chest, locked tight.");
    // Waits are worked out from t0 so that the earlier ones do not add up to a shifted deadline.
    wait(t0 + 4000 - now());
    EXPECT_DOUBLE_EQ(bannerAlpha(), 1);
    wait(500);
    EXPECT_NEAR(bannerAlpha(), 0.5, 1e-9);
    wait(t0 + 5000 - now());
    EXPECT_DOUBLE_EQ(bannerAlpha(), 0);
    EXPECT_EQ(state()["banner"], "");

    // A time of its own.
    t0 = now();
    // The second argument replaces the 4000 ms and still counts from the call, fade-in included:
    // opaque at 5999 ms, gone at 6000 + 1000 = 7000 ms.
    wh::message.show("Longer", 6000);
    wait(5999);
    EXPECT_DOUBLE_EQ(bannerAlpha(), 1);
    wait(t0 + 7000 - now());
    EXPECT_DOUBLE_EQ(bannerAlpha(), 0);
}

TEST_F(Banner, ASecondTextReplacesTheFirstAndGetsItsOwnTime) {
    startIn();
    long long t0 = now();
    wh::message.show("First");
    wait(1000);
    // The banner is already opaque and stays so, without a new fade-in. The time starts afresh at
    // 1000 ms, so the fade-out now runs from 5000 to 6000 ms.
    wh::message.show("Second");
    EXPECT_EQ(bannerText(), "Second");
    EXPECT_DOUBLE_EQ(bannerAlpha(), 1);
    wait(t0 + 4500 - now());  // the first text's time has passed
    EXPECT_DOUBLE_EQ(bannerAlpha(), 1);
    wait(t0 + 5000 - now());
    EXPECT_DOUBLE_EQ(bannerAlpha(), 1);
    wait(500);
    EXPECT_NEAR(bannerAlpha(), 0.5, 1e-9);
    wait(t0 + 6000 - now());
    EXPECT_DOUBLE_EQ(bannerAlpha(), 0);

    // Two in the same instant while hidden: the second text, one timer.
    t0 = now();
    wh::message.show("One");
    // Here the banner was hidden, so the usual fade-in runs once. A second timer would start a
    // second fade-out and upset the 0.5 expected at 4500 ms.
    wh::message.show("Two");
    EXPECT_EQ(bannerText(), "Two");
    wait(200);
    EXPECT_DOUBLE_EQ(bannerAlpha(), 1);
    wait(t0 + 4500 - now());
    EXPECT_NEAR(bannerAlpha(), 0.5, 1e-9);
    wait(t0 + 5000 - now());
    EXPECT_DOUBLE_EQ(bannerAlpha(), 0);
}

TEST_F(Banner, AShowDuringTheFadeOutIsOpaqueAtOnce) {
    startIn();
    long long t0 = now();
    wh::message.show("First");
    // 300 ms into the fade-out, which runs from 4000 to 5000 ms.
    wait(t0 + 4300 - now());
    EXPECT_GT(bannerAlpha(), 0);
    EXPECT_LT(bannerAlpha(), 1);
    // The running fade-out has to be cancelled as well; otherwise it would go on pulling the new
    // text down to 0.
    wh::message.show("Again");
    EXPECT_DOUBLE_EQ(bannerAlpha(), 1);
    EXPECT_EQ(bannerText(), "Again");
    wait(3999);
    EXPECT_DOUBLE_EQ(bannerAlpha(), 1);
    wait(1001);
    EXPECT_DOUBLE_EQ(bannerAlpha(), 0);
}

TEST_F(Banner, ATapHidesItAndItsTimerNeverFires) {
    startIn();
    long long t0 = now();
    wh::message.show("First");
    wait(100);  // fading in
    tapBanner();
    wait(200);
    EXPECT_DOUBLE_EQ(bannerAlpha(), 0);
    // The tap went no further: nothing under the banner reacted.
    EXPECT_EQ(ProbeScene::taps, 0);

    wait(t0 + 1000 - now());
    wh::message.show("Second");
    // The dropped timer would have started a fade-out at 4000 ms and left 0.5 here. The second
    // text, shown at 1000 ms, is due to fade only from 5000 ms on.
    wait(t0 + 4500 - now());  // where the dropped timer would have faded it
    EXPECT_DOUBLE_EQ(bannerAlpha(), 1);
    EXPECT_EQ(bannerText(), "Second");
    wait(t0 + 6000 - now());
    EXPECT_DOUBLE_EQ(bannerAlpha(), 0);

    // hide() drops the timer too.
    t0 = now();
    wh::message.show("Third");
    wait(300);
    wh::message.hide();
    wait(200);
    EXPECT_DOUBLE_EQ(bannerAlpha(), 0);
    wh::message.show("Fourth");
    // "Fourth" appeared at 300 + 200 = 500 ms, so its own fade-out begins exactly now and the
    // banner is still opaque. The timer of "Third" would have brought it to 0.5.
    wait(t0 + 4500 - now());
    EXPECT_DOUBLE_EQ(bannerAlpha(), 1);

    // A hidden banner takes no taps: they reach what lies below.
    wh::message.hide();
    wait(300);
    EXPECT_FALSE(engine::canTakeTouches(*wh::message.userDisplayMessageBg));
}

TEST_F(Banner, AnEmptyTextStopsTheFadeWhereItStands) {
    startIn();
    long long t0 = now();
    wh::message.show("First");
    wait(100);
    // Called halfway through the fade-in. The text is replaced and the fade stops at 0.5, but no
    // timer is set or dropped.
    wh::message.show("");
    EXPECT_EQ(bannerText(), "");
    wait(1000);
    EXPECT_NEAR(bannerAlpha(), 0.5, 1e-9);
    // The timer that was pending still fades it out.
    wait(t0 + 4500 - now());
    // The fade-out starts from where the banner stands: from 0.5 at 4000 ms to 0 at 5000 ms, hence
    // 0.25 halfway.
    EXPECT_NEAR(bannerAlpha(), 0.25, 1e-9);
    wait(t0 + 5000 - now());
    EXPECT_DOUBLE_EQ(bannerAlpha(), 0);

    // On a hidden banner an empty text shows nothing and arms nothing.
    wh::message.show("");
    wait(5000);
    EXPECT_DOUBLE_EQ(bannerAlpha(), 0);
}

TEST_F(Banner, IsSeenOnlyWhileTheOverlayIsShown) {
    startIn();
    wh::hud.hide();
    wait(300);
    // The banner runs its course even while the overlay is hidden. Its own alpha reaches 1, but
    // the overlay's alpha of 0 makes the product, worldAlpha(), 0.
    wh::message.show("Hidden text");
    wait(300);
    EXPECT_EQ(bannerText(), "Hidden text");
    EXPECT_DOUBLE_EQ(wh::message.groupUserDisplayMessage->alpha, 1);
    EXPECT_DOUBLE_EQ(wh::message.groupUserDisplayMessage->worldAlpha(), 0);
    wh::hud.show();
    wait(400);
    EXPECT_DOUBLE_EQ(wh::message.groupUserDisplayMessage->worldAlpha(), 1);
    EXPECT_EQ(state()["banner"], "Hidden text");
    // Its timer ran on meanwhile: hidden again, nothing is seen when shown.
    wh::hud.hide();
    wait(5000);
    wh::hud.show();
    wait(400);
    EXPECT_DOUBLE_EQ(wh::message.groupUserDisplayMessage->worldAlpha(), 0);
}

TEST_F(Banner, WrongItemPicksOneOfThreeTextsInTheCurrentLanguage) {
    startIn();
    auto texts = [](const char* language) {
        // Reads the texts straight from the language file, so the expectation does not depend on
        // the game's own lookup.
        json lang = testing_support::readJson(fs::path(WRACKHOLM_DATA_DIR) / "languages" / (std::string(language) + ".json"));
        std::set<std::string> out;
        for (const char* k : {"wrongItemMessage1", "wrongItemMessage2", "wrongItemMessage3"}) out.insert(lang[k].get<std::string>());
        return out;
    };
    for (const char* language : {"english", "french"}) {
        SCOPED_TRACE(language);
        wh::settings.set("language", language);
        const std::set<std::string> expected = texts(language);
        // A set drops duplicates, so this also makes sure that the three texts differ; otherwise
        // counting them by text would mean nothing.
        ASSERT_EQ(expected.size(), 3u);
        std::map<std::string, int> seen;
        for (int i = 0; i < 90; ++i) {
            // Called while the previous banner still shows, which works because a new text
            // replaces the old one at once. The language set above takes effect without a restart.
            wh::message.wrongItem();
            EXPECT_EQ(expected.count(bannerText()), 1u) << bannerText();
            ++seen[bannerText()];
            wait(50);
        }
        EXPECT_EQ(seen.size(), 3u);
        // The choice is random. An even spread of 90 calls gives 30 for each text, and a minimum
        // of 10 leaves wide room for chance.
        for (auto& [text, n] : seen) EXPECT_GE(n, 10) << text;
    }
}

// ---------------------------------------------------------------- overlay

using Overlay = OverlayTest;

TEST_F(Overlay, HideThenShowEndsShownAndShowThenHideEndsHidden) {
    startIn();
    wh::hud.hide();
    wait(100);
    // Interrupts the hide while its fade is still running. The hide must not complete later and
    // take the overlay away again, which the extra 1000 ms below would reveal.
    wh::hud.show();
    wait(400);
    EXPECT_TRUE(wh::hud.isShown());
    EXPECT_DOUBLE_EQ(wh::hud.group->alpha, 1);
    wait(1000);
    EXPECT_DOUBLE_EQ(wh::hud.group->alpha, 1);
    tapSatchel();
    EXPECT_TRUE(state()["satchelOpen"].get<bool>());
    tapSatchel();
    EXPECT_FALSE(state()["satchelOpen"].get<bool>());
    wait(300);

    wh::hud.hide();
    wait(300);
    wh::hud.show();
    wait(100);
    // The same race the other way round: the interrupted show must not bring the overlay back.
    wh::hud.hide();
    wait(400);
    EXPECT_FALSE(wh::hud.isShown());
    EXPECT_DOUBLE_EQ(wh::hud.group->alpha, 0);
    wait(1000);
    EXPECT_DOUBLE_EQ(wh::hud.group->alpha, 0);
    // An overlay with alpha 0 must not catch touches either, or its unseen buttons would keep
    // blocking the scene beneath them.
    EXPECT_FALSE(engine::canTakeTouches(*wh::hud.satchelClosed));
    EXPECT_FALSE(engine::canTakeTouches(*wh::hud.btnMap));
    EXPECT_FALSE(engine::canTakeTouches(*wh::hud.btnSettings));
    tapSatchel();
    EXPECT_FALSE(state()["satchelOpen"].get<bool>());
    tapMapButton();
    wait(1000);
    EXPECT_EQ(scene(), "scene_probe");
    EXPECT_EQ(ProbeScene::taps, 2);  // both taps reached the scene
}

TEST_F(Overlay, ShowOnAShownOverlayRefreshesItWithoutAFade) {
    startIn();
    // Puts the satchel pictures and the photo list out of step with the overlay by hand. show()
    // has to set both right even though the overlay is already shown.
    wh::hud.satchelClosed->isVisible = false;
    wh::hud.satchelOpen->isVisible = true;
    wh::slideshow = {"trail_10_tree", "cave_1_carvings"};
    wh::hud.show();
    // No tween on the group means that no fade was started; a refresh must not make the overlay
    // flicker.
    EXPECT_EQ(engine::scheduler().tweenCount(wh::hud.group.get()), 0u);
    EXPECT_TRUE(wh::hud.satchelClosed->isVisible);
    EXPECT_FALSE(wh::hud.satchelOpen->isVisible);
    EXPECT_TRUE(wh::hud.hudCameraCountText->isVisible);
    EXPECT_EQ(wh::hud.hudCameraCountText->text(), "2");
}

TEST_F(Overlay, MapButtonIgnoresASecondPressWhileShrunk) {
    startIn();
    long long t0 = now();
    tapMapButton();
    wait(100);
    // The shrunk button doubles as the lock: as long as its scale is below 1, a press is ignored.
    // That is why it has to grow back before it can be used again.
    EXPECT_LT(wh::hud.btnMap->xScale, 1);
    tapMapButton();  // ignored: the change is not started again
    // Counted from the first press. Had the second press started the change again, the map would
    // open only at 500 ms.
    wait(t0 + 400 - now());
    EXPECT_EQ(scene(), "scene_map");
    EXPECT_DOUBLE_EQ(wh::hud.btnMap->xScale, 0.4);
    EXPECT_FALSE(wh::hud.isShown());
    wait(1000);
    // The button stays small on the map; only showing the overlay again restores it.
    EXPECT_DOUBLE_EQ(wh::hud.btnMap->xScale, 0.4);

    // Back in a game scene: full size 400 ms after the overlay is shown.
    wh::core.fadeToScene("scene_probe");
    wait(400);
    ASSERT_EQ(scene(), "scene_probe");
    ASSERT_TRUE(wh::hud.isShown());
    // The growth is tested on its last millisecond, since a press before full size would be
    // ignored.
    wait(399);
    EXPECT_LT(wh::hud.btnMap->xScale, 1);
    wait(1);
    EXPECT_DOUBLE_EQ(wh::hud.btnMap->xScale, 1);
    EXPECT_DOUBLE_EQ(wh::hud.btnMap->yScale, 1);
    // And it works again.
    tapMapButton();
    wait(400);
    EXPECT_EQ(scene(), "scene_map");
}

TEST_F(Overlay, CameraButtonOpensTheAlbum) {
    startIn();
    tapSatchel();
    // Lets the buttons of the bar finish rising; they are part of the bar and can be reached only
    // while it is open.
    wait(1000);
    tapBar(160, 59);
    // isShown() turns false as soon as the button is pressed, before the scene has changed.
    EXPECT_FALSE(wh::hud.isShown());
    wait(400);
    EXPECT_EQ(scene(), "scene_camera_slideshow");
    EXPECT_FALSE(wh::itemsHolderOpen);
}

TEST_F(Overlay, PhotoCountBubble) {
    startIn();
    EXPECT_FALSE(wh::hud.hudCameraCountBubble->isVisible);
    EXPECT_FALSE(wh::hud.hudCameraCountText->isVisible);
    EXPECT_EQ(state()["photoCount"], 0);

    save("table_slideshow.json", json::array({"trail_10_tree", "cave_1_carvings", "gun_deck_1_ring"}));
    // Starts the game again, so the count now comes from the saved list and not from photos taken
    // in this run.
    startIn();
    EXPECT_TRUE(wh::hud.hudCameraCountBubble->isVisible);
    EXPECT_TRUE(wh::hud.hudCameraCountText->isVisible);
    EXPECT_EQ(wh::hud.hudCameraCountText->text(), "3");
    EXPECT_EQ(state()["photoCount"], 3);
}

TEST_F(Overlay, HintDialogOpensSwallowsTapsAndCloses) {
    startIn();
    tapSatchel();
    wait(1000);  // the hint button has risen
    ASSERT_DOUBLE_EQ(wh::hud.btnHUDHints->y, 59);
    tapBar(255, 59);
    wait(250);
    // The dialog fades in over 500 ms and fades out over the same time when closed.
    EXPECT_NEAR(wh::hud.groupHelpDialog->alpha, 0.5, 1e-9);
    wait(250);
    EXPECT_DOUBLE_EQ(wh::hud.groupHelpDialog->alpha, 1);
    EXPECT_FALSE(wh::hud.helpDialogText->text().empty());
    EXPECT_FALSE(wh::hud.helpDialogHeaderText->text().empty());
    EXPECT_EQ(wh::hud.helpDialogHeaderText->text(), wh::core.getLangText("titleHint"));

    // Taps on the satchel, the map button and the scene do nothing.
    tapSatchel();
    // The satchel was opened before the dialog, so an unchanged open state shows that the tap did
    // not get through.
    EXPECT_TRUE(state()["satchelOpen"].get<bool>());
    tapMapButton();
    tap(centerX, centerY + 60);
    tap(100, 300);
    wait(1000);
    EXPECT_EQ(scene(), "scene_probe");
    EXPECT_EQ(ProbeScene::taps, 0);
    EXPECT_DOUBLE_EQ(wh::hud.btnMap->xScale, 1);
    EXPECT_DOUBLE_EQ(wh::hud.groupHelpDialog->alpha, 1);

    // A banner lies above the open dialog.
    wh::message.show("Readable");
    wait(200);
    // hitTest() lists the topmost object first, so the banner can still be tapped away while the
    // dialog is open.
    EXPECT_EQ(engine::hitTest(centerX, screenTop + 40).front(), wh::message.userDisplayMessageBg.get());

    tap(centerX + 390, centerY - 190);  // close
    wait(250);
    EXPECT_NEAR(wh::hud.groupHelpDialog->alpha, 0.5, 1e-9);
    wait(250);
    EXPECT_DOUBLE_EQ(wh::hud.groupHelpDialog->alpha, 0);
    // Once closed, the dialog has to let go of touches, or its background would go on blocking the
    // whole game.
    EXPECT_FALSE(engine::canTakeTouches(*wh::hud.helpDialogBg));
    tapSatchel();
    EXPECT_FALSE(state()["satchelOpen"].get<bool>());
}

// ---------------------------------------------------------------- satchel

using Satchel = OverlayTest;

// Exactly one full page of the bar, which has five slots. One more item opens a second page.
const std::vector<std::string> kFive = {"hatchet", "rope", "bucket", "crank", "amulet"};

TEST_F(Satchel, ASixthItemShowsTheSecondPageAndFlashesItsFirstSlot) {
    startHolding(kFive);
    EXPECT_FALSE(wh::itemsHolderOpen);
    wh::inventory.addItemToInventory("cannonball");
    // The 1-based number of the first item on the shown page: 1, 6, 11 and so on.
    EXPECT_EQ(wh::startItemNumber, 6);
    EXPECT_EQ(state()["satchelPage"], 2);
    EXPECT_EQ(state()["thumbnails"], json::array({"cannonball"}));
    EXPECT_TRUE(wh::itemsHolderOpen);  // adding opens the bar
    // An arrow is visible only if there is a page on its side; page 2 is the last one here.
    EXPECT_TRUE(wh::hud.btnItemsLeft->isVisible);
    EXPECT_FALSE(wh::hud.btnItemsRight->isVisible);
    std::vector<std::string> six = kFive;
    six.push_back("cannonball");
    EXPECT_EQ(saved("table_items.json"), json(six));

    wait(400);  // the page has faded in: the flash starts on slot 1
    // The slots lie 100 units apart with slot 2 at centerX, which puts slot 1 at centerX - 100 and
    // slot 3 at centerX + 100.
    EXPECT_DOUBLE_EQ(wh::hud.itemAddedFlash->x, centerX - 100);
    EXPECT_DOUBLE_EQ(wh::hud.itemAddedFlash->alpha, 0);
    // The flash starts 400 ms after the item was added and rises to full over 800 ms, so it is at
    // half strength now.
    wait(400);
    EXPECT_NEAR(wh::hud.itemAddedFlash->alpha, 0.5, 1e-9);
    wait(400);
    EXPECT_DOUBLE_EQ(wh::hud.itemAddedFlash->alpha, 1);
    wait(3000);
    EXPECT_DOUBLE_EQ(wh::hud.itemAddedFlash->alpha, 0);
}

TEST_F(Satchel, TwelveItemsThenAThirteenthJumpsToThePageThreeSlotThree) {
    std::vector<std::string> twelve = {"hatchet", "rope", "bucket", "crank", "amulet", "cannonball",
                                       "brass_key", "bronze_key", "barrel", "bomb", "brass_dial", "brass_lever"};
    startHolding(twelve);
    // After a start the bar is on the first page, however many items were saved.
    EXPECT_EQ(wh::startItemNumber, 1);
    wh::inventory.addItemToInventory("cylinder");
    // Item 13 is on page 3, because two pages hold 10. That page begins with item 2 × 5 + 1 = 11,
    // and the new item takes its third slot.
    EXPECT_EQ(wh::startItemNumber, 11);
    EXPECT_EQ(state()["thumbnails"], json::array({"brass_dial", "brass_lever", "cylinder"}));
    EXPECT_TRUE(wh::itemsHolderOpen);
    EXPECT_TRUE(wh::hud.btnItemsLeft->isVisible);
    EXPECT_FALSE(wh::hud.btnItemsRight->isVisible);
    wait(400);
    EXPECT_DOUBLE_EQ(wh::hud.itemAddedFlash->x, centerX + 100);
    EXPECT_EQ(saved("table_items.json").size(), 13u);
    EXPECT_EQ(saved("table_items.json").back(), "cylinder");
}

TEST_F(Satchel, OpeningAndClosingQuicklyLeavesTheButtonsDown) {
    startHolding(kFive);
    tapSatchel();
    // Short enough that the camera and hint buttons are still on their way up when the satchel is
    // closed.
    wait(100);
    tapSatchel();
    wait(1500);
    EXPECT_FALSE(wh::itemsHolderOpen);
    EXPECT_DOUBLE_EQ(wh::hud.groupItemsHolder->y, screenBottom);
    // 74 is the lowered position of both buttons and 59 the raised one. A rise left over from the
    // opening would end at 59, which the long wait before these checks would reveal.
    EXPECT_DOUBLE_EQ(wh::hud.groupHudCamera->y, 74);
    EXPECT_DOUBLE_EQ(wh::hud.btnHUDHints->y, 74);
    EXPECT_TRUE(wh::hud.satchelClosed->isVisible);
    EXPECT_FALSE(wh::hud.satchelOpen->isVisible);
}

TEST_F(Satchel, TakingAnItemAlreadyHeldChangesNothing) {
    startHolding(kFive);
    // Adding an item opens the bar, so it is opened beforehand; otherwise the bar itself would
    // change during the test.
    wh::inventory.showItemsHolder();
    wait(500);
    std::string before = readFile(docs() / "table_items.json");
    // The content alone would not show a file rewritten with the same list; the write time does.
    auto timeBefore = fs::last_write_time(docs() / "table_items.json");
    // Holding on to the old thumbnail keeps it alive, so a redrawn one cannot turn up at the same
    // address and pass as the same object.
    auto firstThumb = wh::hud.thumbnails->children.front();
    auto picture = engine::newImage(engine::scenes().currentView(), "images/items/rope.png", 300, 300);
    // The overload that takes a picture finds the id in this field and also hides the picture.
    picture->itemName = "rope";
    wh::inventory.addItemToInventory(*picture);
    EXPECT_DOUBLE_EQ(picture->alpha, 0);  // the scene's picture goes either way
    EXPECT_EQ(readFile(docs() / "table_items.json"), before);
    EXPECT_EQ(fs::last_write_time(docs() / "table_items.json"), timeBefore);
    EXPECT_EQ(wh::items, kFive);
    EXPECT_EQ(wh::hud.thumbnails->children.front(), firstThumb);  // not redrawn
    EXPECT_DOUBLE_EQ(wh::hud.thumbnails->alpha, 1);
}

TEST_F(Satchel, RemovingTheOnlyItemOfTheLastPageShowsThePageBefore) {
    std::vector<std::string> six = kFive;
    six.push_back("cannonball");
    startHolding(six);
    wh::inventory.showItemsHolder();
    wait(500);
    tapBar(centerX + 376, 59);  // next page
    EXPECT_EQ(wh::startItemNumber, 6);
    // Page 2 is empty after this, so the bar falls back to the page that starts at 1. Staying
    // would show a page without items.
    wh::inventory.removeItemFromInventory("cannonball");
    EXPECT_EQ(wh::startItemNumber, 1);
    EXPECT_EQ(state()["thumbnails"], json(kFive));
    EXPECT_FALSE(wh::hud.btnItemsLeft->isVisible);
    EXPECT_FALSE(wh::hud.btnItemsRight->isVisible);
    EXPECT_EQ(saved("table_items.json"), json(kFive));
    EXPECT_TRUE(wh::itemsHolderOpen);  // the bar stays as it was

    // A removal on an earlier page leaves the shown page; the rest move up.
    wh::inventory.addItemToInventory("cannonball");
    wh::inventory.addItemToInventory("cylinder");
    EXPECT_EQ(wh::startItemNumber, 6);
    // The list is now rope, bucket, crank, amulet, cannonball, cylinder. The page still starts at
    // item 6, which has become the cylinder.
    wh::inventory.removeItemFromInventory("hatchet");
    EXPECT_EQ(wh::startItemNumber, 6);
    EXPECT_EQ(state()["thumbnails"], json::array({"cylinder"}));

    // An id not held: the unchanged list is saved, the page redrawn.
    fs::remove(docs() / "table_items.json");
    // With the file deleted first, its return proves that the list was written even though nothing
    // was removed.
    wh::inventory.removeItemFromInventory("nothing_held");
    EXPECT_EQ(saved("table_items.json"), json(wh::items));
    EXPECT_EQ(wh::items.size(), 6u);
}

TEST_F(Satchel, SelectionAndWhatEndsIt) {
    // Six items, so that there is a second page to turn to.
    std::vector<std::string> six = kFive;
    six.push_back("cannonball");
    struct Case {
        const char* name;
        std::function<void()> end;
    };
    const Case cases[] = {
        {"closing the satchel", [this] { tapSatchel(); }},
        {"turning the page", [this] { tapBar(centerX + 376, 59); }},
        {"a scene change", [] { wh::core.fadeToScene("scene_probe_2"); }},
        {"a second tap", [this] { tapThumbnail("rope"); }},
        {"an item taken", [] { wh::inventory.addItemToInventory("cylinder"); }},
        {"an item removed", [] { wh::inventory.removeItemFromInventory("amulet"); }},
        {"clearSelectedItem", [] { wh::inventory.clearSelectedItem(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Some of the cases add or remove an item, so each one starts again from the same saved
        // list.
        save("table_items.json", json(six));
        startIn();
        tapSatchel();
        wait(500);
        tapThumbnail("hatchet");
        EXPECT_EQ(state()["selectedItem"], "hatchet");
        tapThumbnail("rope");  // another thumbnail takes the selection
        EXPECT_EQ(state()["selectedItem"], "rope");
        EXPECT_TRUE(wh::hud.itemBorder->isVisible);
        double x = 0, y = 0;
        wh::inventory.thumbnailCentre("rope", x, y);
        // Rope is the second item, and slot 2 lies at centerX.
        EXPECT_DOUBLE_EQ(wh::hud.itemBorder->x, centerX);
        wait(200);
        EXPECT_DOUBLE_EQ(wh::hud.itemLabelText->alpha, 1);
        EXPECT_NEAR(wh::hud.itemLabelTextBg->alpha, 0.7, 1e-9);
        EXPECT_FALSE(wh::hud.itemLabelText->text().empty());
        // A tap on the scene that does not take the item keeps the selection.
        tap(centerX, centerY - 200);
        // The tap reached the scene exactly once. Selecting an item therefore does not stop
        // touches from getting through, and a touch alone does not end the selection.
        EXPECT_EQ(ProbeScene::taps, 1);
        EXPECT_EQ(state()["selectedItem"], "rope");

        c.end();
        // The selection itself ends at once, while its border and label have until the end of the
        // wait below to disappear.
        EXPECT_EQ(state()["selectedItem"], "");
        EXPECT_EQ(wh::currentSelectedItem, "");
        wait(1000);
        EXPECT_FALSE(wh::hud.itemBorder->isVisible);
        EXPECT_FALSE(selectionShown());
        EXPECT_EQ(state()["selectedItem"], "");
    }
}

namespace {
// Stands in for the clue viewer and keeps what it was given.
struct ClueViewerProbe : engine::Scene {
    // Static for the same reason as ProbeScene::taps: the scene is built by a factory, and the
    // test has no instance to ask.
    static inline json lastParams;
    void create(engine::Group&, const engine::Params& p) override { lastParams = p; }
};
}  // namespace

TEST_F(Satchel, AClueCardOpensTheClueViewerInsteadOfBeingSelected) {
    startHolding({"hatchet", "clue_brass_tablet"});
    // Registered after the start, so that the probe takes the place of the game's own scene under
    // this name.
    engine::scenes().registerScene("scene_clues", [] { return std::make_unique<ClueViewerProbe>(); });
    ClueViewerProbe::lastParams = nullptr;
    tapSatchel();
    wait(500);
    // Selects an ordinary item first, so the checks below also show that opening a clue card
    // clears an earlier selection.
    tapThumbnail("hatchet");
    long long t0 = now();
    tapThumbnail("clue_brass_tablet");
    EXPECT_EQ(state()["selectedItem"], "");
    EXPECT_FALSE(wh::hud.itemBorder->isVisible);
    EXPECT_FALSE(wh::hud.itemLabelText->isVisible);
    EXPECT_FALSE(wh::hud.isShown());
    // The viewer opens 450 ms after the tap, so it is not there yet at 449 ms.
    wait(t0 + 449 - now());
    EXPECT_EQ(scene(), "scene_probe");
    wait(1);
    EXPECT_EQ(scene(), "scene_clues");
    EXPECT_EQ(ClueViewerProbe::lastParams, (json{{"clue", "clue_brass_tablet"}}));
    EXPECT_FALSE(wh::itemsHolderOpen);
}

TEST_F(Satchel, TheGamesOwnClueViewerIsReachedToo) {
    startHolding({"clue_brass_tablet"});
    tapSatchel();
    wait(500);
    tapThumbnail("clue_brass_tablet");
    wait(450);
    EXPECT_EQ(scene(), "scene_clues");
    EXPECT_EQ(state()["selectedItem"], "");
}

TEST_F(Satchel, UnsafeIdsFromASaveNeverReachAPicturePath) {
    const std::vector<std::string> held = {"hatchet", "../../x", "a/b", "..", "/etc/passwd",
                                           "x.jpg", "C:\\win", "Rope", "", "bucket"};
    startHolding(held);
    // Start-up keeps the list as it was saved; ids are filtered only when a picture path is built
    // from them.
    EXPECT_EQ(wh::items, held);
    auto check = [this](const std::vector<std::string>& ids) {
        auto paths = thumbnailPaths();
        // Ends only the lambda on a mismatch, but it has to come first because the loop uses the
        // same index for both lists.
        ASSERT_EQ(paths.size(), ids.size());
        for (size_t i = 0; i < ids.size(); ++i) {
            SCOPED_TRACE(ids[i]);
            bool safe = ids[i] == "hatchet" || ids[i] == "bucket" || ids[i] == "rope";
            // These ids get a picture named after them. The others all share one placeholder,
            // including "Rope", since upper and lower case count as different.
            if (safe) EXPECT_EQ(paths[i], "images/item_thumbs/" + ids[i] + ".jpg");
            else EXPECT_EQ(paths[i], "images/item_thumbs/unknown.jpg");
        }
    };
    check({"hatchet", "../../x", "a/b", "..", "/etc/passwd"});
    wh::inventory.nextItems();
    check({"x.jpg", "C:\\win", "Rope", "", "bucket"});
    // They stay in the table and in its file when the list changes.
    wh::inventory.addItemToInventory("rope");
    std::vector<std::string> expected = held;
    expected.push_back("rope");
    EXPECT_EQ(wh::items, expected);
    EXPECT_EQ(saved("table_items.json"), json(expected));
    check({"rope"});
}

// ---------------------------------------------------------------- clue camera

using ClueCamera = OverlayTest;

TEST_F(ClueCamera, AFirstVisitTakesThePhotoOnceAndSavesFlagAndPhotoAtOnce) {
    startIn("scene_cave_1");
    // The checks that follow run without any wait, which proves that flag and photo are saved on
    // entering and do not depend on the animation being seen.
    ASSERT_TRUE(engine::scenes().gotoScene("scene_cave_1_wall_clue"));
    // Right away, before the camera starts.
    EXPECT_EQ(saved("table_slideshow.json"), json::array({"cave_1_carvings"}));
    EXPECT_EQ(saved("table_steps.json")["cave1CarvingsPhotoTaken"], true);
    EXPECT_FALSE(wh::core.cameraRunning());
    EXPECT_EQ(wh::hud.hudCameraCountText->text(), "1");
    // The camera starts 200 ms after the scene is entered.
    wait(199);
    EXPECT_FALSE(wh::core.cameraRunning());
    wait(1);
    EXPECT_TRUE(wh::core.cameraRunning());
    wait(8000);
    EXPECT_FALSE(wh::core.cameraRunning());
    // Besides reporting that it has ended, the animation has to take its group off the stage, or
    // its objects would pile up with each photo.
    EXPECT_EQ(cameraGroupsInStage(), 0);
    EXPECT_EQ(wh::slideshow, std::vector<std::string>{"cave_1_carvings"});

    // A second visit writes neither file and takes no photo.
    wh::core.fadeToScene("scene_cave_1");
    wait(800);
    // Deleting both files makes a later write visible as their return.
    fs::remove(docs() / "table_steps.json");
    fs::remove(docs() / "table_slideshow.json");
    wh::core.fadeToScene("scene_cave_1_wall_clue");
    wait(400);
    ASSERT_EQ(scene(), "scene_cave_1_wall_clue");
    wait(1000);
    EXPECT_FALSE(wh::core.cameraRunning());
    EXPECT_FALSE(savedExists("table_steps.json"));
    EXPECT_FALSE(savedExists("table_slideshow.json"));
    EXPECT_EQ(wh::slideshow.size(), 1u);
    EXPECT_EQ(state()["photoCount"], 1);
    EXPECT_EQ(wh::hud.hudCameraCountText->text(), "1");
}

TEST_F(ClueCamera, ThePhotoIsTakenEvenWhenTheCloseUpIsLeftAtOnce) {
    startIn("scene_cave_1");
    engine::scenes().gotoScene("scene_cave_1_wall_clue");
    // Leaves in the same instant, before the 200 ms are over. The pending camera start must not
    // depend on the close-up still being there.
    engine::scenes().gotoScene("scene_cave_1");
    wait(200);
    EXPECT_TRUE(wh::core.cameraRunning());
    EXPECT_EQ(saved("table_slideshow.json"), json::array({"cave_1_carvings"}));
    // The camera lies above the overlay and the curtains, and outlives a scene change.
    auto& kids = engine::stage().children;
    // Gives the position among the stage's children, where a later child is drawn above an earlier
    // one, or -1 if the object is not on the stage.
    auto index = [&](const engine::DisplayObject* o) {
        for (size_t i = 0; i < kids.size(); ++i)
            if (kids[i].get() == o) return static_cast<int>(i);
        return -1;
    };
    int camera = index(wh::core.cameraGroup.get());
    EXPECT_GT(camera, index(wh::hud.group.get()));
    EXPECT_GT(camera, index(wh::core.fadeRect.get()));
    EXPECT_GT(camera, index(wh::core.fadeWhiteRect.get()));
    wh::core.fadeToScene("scene_cave_1_wall_clue");
    wait(1000);
    EXPECT_TRUE(wh::core.cameraRunning());
    // The camera began at 200 ms and runs for 8000 ms. Together the two waits reach at least 8100
    // ms after it started.
    wait(7100);
    EXPECT_FALSE(wh::core.cameraRunning());
}

TEST_F(ClueCamera, TouchesAreSwallowedForTheFirst4800Ms) {
    startIn();
    long long t0 = now();
    // Called directly, the animation starts at once, without the 200 ms that a scene waits first.
    wh::core.showCameraAnimation("cave_1_carvings");
    wait(1000);
    tapSatchel();
    tap(centerX, centerY + 60);
    tapMapButton();
    wait(1000);
    EXPECT_FALSE(wh::itemsHolderOpen);
    EXPECT_EQ(ProbeScene::taps, 0);
    EXPECT_EQ(scene(), "scene_probe");
    // The last millisecond in which touches are swallowed.
    wait(t0 + 4799 - now());
    tapSatchel();
    tap(300, 300);
    EXPECT_FALSE(wh::itemsHolderOpen);
    EXPECT_EQ(ProbeScene::taps, 0);
    wait(t0 + 5000 - now());
    tap(300, 300);
    EXPECT_EQ(ProbeScene::taps, 1);
    tapSatchel();
    EXPECT_TRUE(wh::itemsHolderOpen);
    // Touches are released before the animation is over, so the player can act during its last
    // part, up to 8000 ms.
    EXPECT_TRUE(wh::core.cameraRunning());
    wait(t0 + 8000 - now());
    EXPECT_FALSE(wh::core.cameraRunning());
}

TEST_F(ClueCamera, TheCameraClosesTheBar) {
    startIn();
    wh::inventory.showItemsHolder();
    wait(300);
    wh::core.showCameraAnimation("trail_10_tree");
    EXPECT_FALSE(wh::itemsHolderOpen);
    EXPECT_EQ(saved("table_slideshow.json"), json::array({"trail_10_tree"}));
    // Asked again for the same photo: the whole animation, the list unchanged.
    wait(9000);
    fs::remove(docs() / "table_slideshow.json");
    // The animation plays in full for a photo already in the list, but the list neither grows nor
    // is written.
    wh::core.showCameraAnimation("trail_10_tree");
    EXPECT_TRUE(wh::core.cameraRunning());
    EXPECT_FALSE(savedExists("table_slideshow.json"));
    EXPECT_EQ(wh::slideshow.size(), 1u);
    wait(8000);
    EXPECT_FALSE(wh::core.cameraRunning());
}

TEST_F(ClueCamera, TwoAnimationsNeverShareTheirObjects) {
    startIn();
    wh::core.showCameraAnimation("trail_10_tree");
    auto first = wh::core.cameraGroup;
    ASSERT_TRUE(first);
    wait(5000);
    // Asked for while the first animation still has 3000 ms to go. The photo is saved at once, but
    // the animation has to wait its turn, so cameraGroup still points to the first.
    wh::core.showCameraAnimation("cave_1_carvings");
    EXPECT_EQ(saved("table_slideshow.json"), json::array({"trail_10_tree", "cave_1_carvings"}));
    EXPECT_EQ(wh::core.cameraGroup, first);
    EXPECT_EQ(cameraGroupsInStage(), 1);
    auto viewfinderOf = [](const std::shared_ptr<engine::Group>& g) {
        // Tells the animations apart by the picture in the viewfinder, whose file is named after
        // the photo. Returns an empty string if the group has no such picture.
        for (auto& c : g->children)
            if (auto* img = dynamic_cast<engine::Image*>(c.get()); img && img->path.find("viewfinder") != std::string::npos)
                return img->path;
        return std::string();
    };
    EXPECT_EQ(viewfinderOf(first), "images/camera/viewfinder/trail_10_tree.jpg");
    // Steps through the remaining 3000 ms and checks each time that there are never two camera
    // groups on the stage.
    for (int i = 0; i < 30; ++i) {
        wait(100);
        EXPECT_LE(cameraGroupsInStage(), 1);
    }
    // The first has ended; the second runs on objects of its own.
    EXPECT_TRUE(first->removed());
    auto second = wh::core.cameraGroup;
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ(viewfinderOf(second), "images/camera/viewfinder/cave_1_carvings.jpg");
    EXPECT_FALSE(second->removed());
    // The second animation began when the first ended, so it gets its own full 8000 ms.
    wait(8000);
    EXPECT_FALSE(wh::core.cameraRunning());
    EXPECT_EQ(cameraGroupsInStage(), 0);
    EXPECT_TRUE(second->removed());
}

TEST_F(ClueCamera, RemovingThePhotoUpdatesTheCountAndTheAlbumPosition) {
    save("table_slideshow.json", json::array({"trail_10_tree", "cave_1_carvings"}));
    save("table_settings.json", json{{"cameraSlideNumber", 2}, {"checkDeviceLanguage", false}});
    startIn();
    EXPECT_EQ(wh::hud.hudCameraCountText->text(), "2");
    wh::core.removeCameraPhoto("trail_10_tree");
    EXPECT_EQ(wh::hud.hudCameraCountText->text(), "1");
    EXPECT_TRUE(wh::hud.hudCameraCountBubble->isVisible);
    EXPECT_EQ(saved("table_slideshow.json"), json::array({"cave_1_carvings"}));
    // A removal shifts the positions in the album, so the saved one is reset to an empty string
    // instead of pointing to another photo.
    EXPECT_EQ(saved("table_settings.json")["cameraSlideNumber"], "");

    // Sets a position again so that the next removal has something to reset.
    wh::settings.set("cameraSlideNumber", 1);
    wh::core.removeCameraPhoto("cave_1_carvings");
    EXPECT_FALSE(wh::hud.hudCameraCountBubble->isVisible);
    EXPECT_FALSE(wh::hud.hudCameraCountText->isVisible);
    EXPECT_EQ(saved("table_slideshow.json"), json::array());
    EXPECT_EQ(saved("table_settings.json")["cameraSlideNumber"], "");
    EXPECT_EQ(state()["photoCount"], 0);

    // An id not in the list still saves both files.
    fs::remove(docs() / "table_slideshow.json");
    fs::remove(docs() / "table_settings.json");
    // Nothing is removed here; the return of the deleted files shows that both are written all the
    // same.
    wh::core.removeCameraPhoto("gun_deck_1_ring");
    EXPECT_EQ(saved("table_slideshow.json"), json::array());
    EXPECT_EQ(saved("table_settings.json")["cameraSlideNumber"], "");
}

// ---------------------------------------------------------------- map marks

using MapMarks = OverlayTest;

TEST_F(MapMarks, ALocationRecordsItselfAndMarksItsKeyOnce) {
    struct Case {
        const char* location;
        const char* musicType;
        const char* mapKey;
        const char* closeUp;  // a scene next to it that marks nothing
    };
    const Case cases[] = {
        {"scene_trail_2", "island", "trail2", "scene_inside_chest_1"},
        {"scene_fort_hall", "ship", "fortHall", "scene_fort_hall_door_left"},  // a key without a default
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        // Each case gets its own empty folder, so a key marked by the one before cannot make a
        // location look visited.
        testing_support::TempDir fresh;
        // Has to be set before the restart, which is when the game takes up its documents folder.
        options.documents = fresh.path;
        restart();
        auto file = [&](const char* name) { return testing_support::readJson(fresh.path / name); };
        EXPECT_FALSE(fs::exists(fresh.path / "table_map.json"));
        wh::core.fadeToScene(c.location);
        wait(400);
        ASSERT_EQ(scene(), c.location);
        EXPECT_EQ(file("table_settings.json")["currentScene"], c.location);
        EXPECT_EQ(file("table_settings.json")["currentSceneMusicType"], c.musicType);
        EXPECT_EQ(file("table_map.json")[c.mapKey], true);
        // The overlay may still be fading in this soon after the scene change, so a running tween
        // on its group counts as well.
        EXPECT_TRUE(wh::hud.isShown() || engine::scheduler().tweenCount(wh::hud.group.get()) > 0);

        // A close-up records itself but marks nothing.
        fs::remove(fresh.path / "table_map.json");
        wh::core.fadeToScene(c.closeUp);
        wait(800);
        ASSERT_EQ(scene(), c.closeUp);
        EXPECT_EQ(file("table_settings.json")["currentScene"], c.closeUp);
        EXPECT_FALSE(fs::exists(fresh.path / "table_map.json"));

        // Back again: recorded again, the map not rewritten.
        wh::core.fadeToScene(c.location);
        wait(800);
        EXPECT_EQ(file("table_settings.json")["currentScene"], c.location);
        EXPECT_FALSE(fs::exists(fresh.path / "table_map.json"));
        // The visited state is kept in memory, which is why deleting the file did not make the
        // game forget it.
        EXPECT_TRUE(wh::mapScenes.isVisited(c.mapKey));

        // The menus record nothing: leaving them returns to the last game scene.
        wh::core.fadeToScene("scene_map");
        wait(800);
        EXPECT_EQ(file("table_settings.json")["currentScene"], c.location);
        // Ends the game while its documents folder still exists, since `fresh` goes out of scope
        // with this round. Clearing `started` records that no game is running any more.
        wh::shutdownGame();
        started = false;
    }
}

TEST_F(MapMarks, UpdateMapWritesOnlyWhenTheKeyWasNotTrue) {
    // A close-up is chosen because it marks nothing itself, so each write to the map file comes
    // from the calls below.
    startIn("scene_cave_1_wall_clue");
    fs::remove(docs() / "table_map.json");
    wh::core.updateMap("trail5");
    EXPECT_EQ(saved("table_map.json")["trail5"], true);
    fs::remove(docs() / "table_map.json");
    wh::core.updateMap("trail5");
    EXPECT_FALSE(savedExists("table_map.json"));
    wh::core.updateMap("islandBeach4Target");
    EXPECT_EQ(saved("table_map.json")["islandBeach4Target"], true);
    // The whole map is written each time, not just the new key: trail5 is back although its file
    // was deleted in between.
    EXPECT_EQ(saved("table_map.json")["trail5"], true);
}

}  // namespace
