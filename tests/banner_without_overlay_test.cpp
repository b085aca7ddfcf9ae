// The banner shown while a scene keeps the overlay hidden: it is drawn just
// above the hidden overlay for its time and its fade, then goes back home.
#include "game_fixture.h"

#include "library/library_hud.h"
#include "library/library_message.h"

namespace {

using wh::hud;
using wh::message;

class BannerWithoutOverlay : public testing_support::GameTest {
protected:
    engine::Group* bannerParent() { return message.groupUserDisplayMessage->parent(); }
    double seen() {
        auto& b = *message.groupUserDisplayMessage;
        return b.visibleInTree() ? b.worldAlpha() : 0;
    }
    // Where the banner stands among the stage's children, and the overlay.
    size_t indexIn(engine::Group& g, const engine::DisplayObject* o) {
        for (size_t i = 0; i < g.numChildren(); ++i)
            if (g.children[i].get() == o) return i;
        return g.numChildren();
    }
    void begin() {
        start();
        ASSERT_TRUE(engine::scenes().gotoScene("scene_waterfall_cave_4"));
        wait(1000);
        hud.hide();
        wait(400);
        ASSERT_FALSE(hud.isShown());
    }
};

TEST_F(BannerWithoutOverlay, APlainBannerIsNotSeenWhileTheOverlayIsHidden) {
    begin();
    message.show("plain");
    wait(300);
    EXPECT_EQ(message.visibleText(), "plain");
    EXPECT_EQ(seen(), 0);
}

TEST_F(BannerWithoutOverlay, ItIsSeenAboveTheHiddenOverlayForItsTimeAndFadeThenGoesHome) {
    begin();
    message.showWithoutOverlay("found", 1000);
    wait(250);
    EXPECT_EQ(message.visibleText(), "found");
    EXPECT_GT(seen(), 0.99);
    ASSERT_EQ(bannerParent(), &engine::stage());
    EXPECT_EQ(indexIn(engine::stage(), message.groupUserDisplayMessage.get()),
              indexIn(engine::stage(), hud.group.get()) + 1);
    wait(1250);  // half way through its fade, still lifted
    EXPECT_GT(seen(), 0.2);
    EXPECT_LT(seen(), 0.8);
    EXPECT_EQ(bannerParent(), &engine::stage());
    wait(600);
    EXPECT_EQ(bannerParent(), hud.group.get());
    EXPECT_EQ(message.visibleText(), "");
    // A later banner is again the overlay's own.
    hud.show();
    wait(500);
    message.show("again");
    wait(300);
    EXPECT_GT(seen(), 0.99);
    EXPECT_EQ(bannerParent(), hud.group.get());
}

TEST_F(BannerWithoutOverlay, HiddenItFadesWhereItStandsAndAShowTakesItHome) {
    begin();
    message.showWithoutOverlay("found");
    wait(300);
    message.hide();
    wait(100);
    EXPECT_GT(seen(), 0.2);
    EXPECT_LT(seen(), 0.8);
    wait(200);
    EXPECT_EQ(seen(), 0);
    EXPECT_EQ(bannerParent(), hud.group.get());

    message.showWithoutOverlay("found");
    wait(300);
    message.show("plain");
    EXPECT_EQ(bannerParent(), hud.group.get());
    wait(100);
    EXPECT_EQ(seen(), 0);
}

}  // namespace
