/*
 * Builds the overlay once in create(), then shows, hides and re-anchors it for the scenes. Taps go
 * from the buttons to the inventory, the core's scene changes and sounds, or the hint dialog,
 * which gets its text from the walkthrough hints. The flag shown_ holds the wanted state, while
 * the group's alpha follows it through a fade. Two further locks, the group's takesTouches flag
 * and a temporary blocker rectangle, stop touches during a hide, and show() lifts both. The
 * methods that scenes call test for the group first, so they do nothing before create() or after
 * destroy().
 */
#include "library/library_hud.h"

#include <cmath>

#include "config.h"
#include "engine/controls.h"
#include "engine/scenes.h"
#include "engine/system.h"
#include "library/build_switches.h"
#include "library/library_core.h"
#include "library/library_hints.h"
#include "library/library_inventory.h"
#include "library/library_message.h"
#include "library/state.h"
#include "tables/table_scenes.h"

namespace wh {

using engine::scheduler;
using engine::TouchEvent;
using engine::TouchPhase;

Hud hud;

namespace {

// A control that acts when a touch begins on it and takes the touch.
void onTap(const std::shared_ptr<engine::DisplayObject>& o, std::function<void()> action) {
    // Returning true for every phase, not just the first, keeps the rest of the touch from
    // reaching what lies beneath.
    o->addTouchListener([action](const TouchEvent& e) {
        if (e.began()) action();
        return true;
    });
}

engine::Gradient titleGradient() { return {{1, 1, 1, 1}, {0.8, 0.8, 0.8, 1}}; }

}  // namespace

bool menuButtonNearCorner() { return publishOnDesktop || screenHeight >= 720; }

// Cancels the object's running tweens first, so that a fade in and a fade out never pull at the
// same alpha. It starts from the present alpha, so a fade turned round midway does not jump.
void Hud::fadeGroup(const std::shared_ptr<engine::DisplayObject>& g, double alpha, engine::TimeMs time) {
    scheduler().cancelTweensOf(g.get());
    scheduler().to(g, {.alpha = alpha}, {.time = time});
}

// Children are added from back to front, so the order of the blocks is also the drawing order: the
// dialog covers the buttons and the bar. The listeners capture this, so the Hud must stay at its
// address while they live.
void Hud::create() {
    group = engine::newGroup(&engine::stage());
    group->name = "overlay";
    // Starts transparent with shown_ false, the pair that the first show() needs to run its fade.
    group->alpha = 0;
    shown_ = false;

    // The satchel bar, closed: its contents lie below the visible edge.
    groupItemsHolder = engine::newGroup(group.get());
    groupItemsHolder->name = "groupItemsHolder";
    groupItemsHolder->y = screenBottom;
    itemsHolderPicture = engine::newImage(groupItemsHolder.get(), "images/hud/hud_items_holder.png", centerX, 55);
    // The bar's picture swallows touches, so a tap between two items does not reach the scene
    // under the bar.
    itemsHolderPicture->addTouchListener([](const TouchEvent&) { return true; });
    btnItemsLeft = engine::newImage(groupItemsHolder.get(), "images/hud/hud_btn_left.png", centerX - 176, 59);
    btnItemsRight = engine::newImage(groupItemsHolder.get(), "images/hud/hud_btn_right.png", centerX + 376, 59);
    btnItemsLeft->isVisible = btnItemsRight->isVisible = false;
    onTap(btnItemsLeft, [] { inventory.previousItems(); });
    onTap(btnItemsRight, [] { inventory.nextItems(); });
    thumbnails = engine::newGroup(groupItemsHolder.get());
    thumbnails->name = "thumbnails";
    itemBorder = engine::newImage(groupItemsHolder.get(), "images/hud/hud_item_border.png", centerX, 59);
    itemBorder->isVisible = false;
    itemLabelTextBg = engine::newRoundedRect(groupItemsHolder.get(), centerX, -22, 326, 34, 5);
    itemLabelTextBg->fill = {0, 0, 0, 1};
    itemLabelTextBg->isVisible = false;
    itemLabelText = engine::newText(groupItemsHolder.get(),
                                    {.text = "", .x = centerX, .y = -23, .font = "Georgia.ttf", .fontSize = 24});
    itemLabelText->name = "itemLabelText";
    itemLabelText->color = gameGold();
    itemLabelText->isVisible = false;
    // Every item's label keeps to its black box, in every language.
    itemLabelText->fitInto(itemLabelTextBg->w - 2 * engine::kLabelMarginX,
                           itemLabelTextBg->h - 2 * std::abs(itemLabelText->y - itemLabelTextBg->y));
    itemAddedFlashHolder = engine::newGroup(groupItemsHolder.get());
    itemAddedFlash = engine::newImage(itemAddedFlashHolder.get(), "images/hud/hud_item_added_flash.png", centerX, 59);
    itemAddedFlash->alpha = 0;
    groupHudCamera = engine::newGroup(groupItemsHolder.get());
    groupHudCamera->x = 160;
    groupHudCamera->y = 74;
    btnHUDCamera = engine::newImage(groupHudCamera.get(), "images/hud/hud_btn_camera.png", 0, 0);
    btnHUDCamera->xScale = btnHUDCamera->yScale = 0.9;
    hudCameraCountBubble = engine::newImage(groupHudCamera.get(), "images/hud/hud_camera_count_bubble.png", -27, -18);
    hudCameraCountBubble->xScale = hudCameraCountBubble->yScale = 0.8;
    hudCameraCountText = engine::newText(groupHudCamera.get(), {.text = "", .x = -28, .y = -19, .width = 50,
                                                                .font = "native.systemFont", .fontSize = 14});
    hudCameraCountBubble->isVisible = hudCameraCountText->isVisible = false;
    // Hiding comes with the scene change, so the overlay is already fading out while the curtain
    // closes.
    onTap(btnHUDCamera, [this] {
        hide();
        core.fadeToScene("scene_camera_slideshow");
    });
    btnHUDHints = engine::newImage(groupItemsHolder.get(), "images/hud/hud_btn_hints.png", 255, 74);
    btnHUDHints->xScale = btnHUDHints->yScale = 0.9;
    // The hint is looked up at the tap, so it follows the progress flags of that moment.
    onTap(btnHUDHints, [this] { showHelpDialog(hints.findNext().text); });

    // The map button.
    groupHUDBtnMap = engine::newGroup(group.get());
    engine::newImage(groupHUDBtnMap.get(), "images/hud/hud_bg_shadow_right.png", 0, 0);
    btnMap = engine::newImage(groupHUDBtnMap.get(), "images/hud/hud_map.png", 0, 0);
    btnMap->name = "btnMap";
    onTap(btnMap, [this] {
        // While shrunk it ignores presses, until the next show restores it.
        if (btnMap->xScale != 1) return;
        // The shrink doubles as a lock: once the scale has left 1, further presses return early,
        // and one visit to the map is not started twice.
        scheduler().cancelTweensOf(btnMap.get());
        scheduler().to(btnMap, {.xScale = 0.4, .yScale = 0.4}, {.time = 400});
        hide();
        core.playSoundFX("mapOpen", 0, 0.3);
        core.fadeToScene("scene_map");
    });

    // The satchel.
    groupHUDBtnSatchel = engine::newGroup(group.get());
    engine::newImage(groupHUDBtnSatchel.get(), "images/hud/hud_bg_shadow_left.png", 0, 0);
    satchelClosed = engine::newImage(groupHUDBtnSatchel.get(), "images/hud/hud_satchel_closed.png", 0, 0);
    satchelOpen = engine::newImage(groupHUDBtnSatchel.get(), "images/hud/hud_satchel_open.png", 0, 0);
    satchelClosed->name = "satchelClosed";
    satchelOpen->name = "satchelOpen";
    satchelClosed->xScale = satchelClosed->yScale = satchelOpen->xScale = satchelOpen->yScale = 0.8;
    // The two satchel pictures share one spot and swap visibility; the one on show decides whether
    // a tap opens or closes the bar.
    satchelOpen->isVisible = false;
    onTap(satchelClosed, [] { inventory.showItemsHolder(); });
    onTap(satchelOpen, [] { inventory.hideItemsHolder(); });

    // The menu button: the scale is chosen once, here.
    btnSettings = engine::newImage(group.get(), "images/hud/hud_btn_settings.png", 0, 0);
    btnSettings->name = "btnSettings";
    menuScaleSmall_ = menuButtonNearCorner();
    btnSettings->xScale = btnSettings->yScale = menuScaleSmall_ ? 0.5 : 0.8;
    // The soundtrack commands come before the scene change. The core undoes a soundtrack switch
    // when a newer change overtakes it, unless another soundtrack command was given meanwhile;
    // these calls are such commands, so the menu music stays.
    onTap(btnSettings, [this] {
        hide();
        core.fadeOutAudioIsland();
        core.fadeOutAudioShip();
        core.fadeOutAudioPuzzle();
        core.playAudioMenu();
        core.playSoundFX("menuButtonClick");
        core.fadeToScene("scene_main_menu");
    });

    // The hint dialog.
    groupHelpDialog = engine::newGroup(group.get());
    groupHelpDialog->name = "groupHelpDialog";
    groupHelpDialog->alpha = 0;
    helpDialogBg = engine::newRect(groupHelpDialog.get(), centerX, centerY, kCanvasWidth, kCanvasHeight);
    helpDialogBg->fill = {0, 0, 0, 1};
    helpDialogBg->alpha = 0.7;
    // The dark backdrop takes the touches that miss the panel's buttons, so neither the scene nor
    // the controls behind the dialog react while it is up.
    helpDialogBg->addTouchListener([](const TouchEvent&) { return true; });
    helpDialogTextBg = engine::newRoundedRect(groupHelpDialog.get(), centerX, centerY, 800, 400, 15);
    helpDialogTextBg->fill = {0, 0, 0, 1};
    helpDialogTextBg->stroke = {1, 1, 1, 1};
    helpDialogTextBg->strokeWidth = 2;
    helpDialogTextBg->alpha = 0.5;
    helpDialogHeaderText = engine::newText(groupHelpDialog.get(), {.text = "", .x = centerX, .y = 240, .width = 750,
                                                                   .font = "GeorgiaBold.ttf", .fontSize = 50});
    helpDialogHeaderText->gradient = titleGradient();
    helpDialogText = engine::newText(groupHelpDialog.get(), {.text = "", .x = centerX, .y = 340, .width = 750,
                                                             .font = "Georgia.ttf", .fontSize = 28});
    helpDialogText->color = gameGold();
    helpDialogNeedMoreHelpText = engine::newText(
        groupHelpDialog.get(), {.text = "", .x = centerX, .y = 460, .width = 750, .font = "GeorgiaBold.ttf", .fontSize = 26});
    helpDialogNeedMoreHelpText->gradient = titleGradient();
    // Each text keeps to its band of the panel: the title one line, the hint
    // between the title and the line above the button, that line above the
    // button.
    helpDialogHeaderText->name = "helpDialogHeaderText";
    helpDialogText->name = "helpDialogText";
    helpDialogNeedMoreHelpText->name = "helpDialogNeedMoreHelpText";
    helpDialogHeaderText->fitInto(0, 70);
    helpDialogText->fitInto(0, 150);
    helpDialogNeedMoreHelpText->fitInto(0, 64);
    // Unlike the onTap controls, this button acts on release. It asks for the hint again instead
    // of keeping the one on display, so the link belongs to the step that is current when the
    // button is released.
    btnHelpDialogWatchVideo = engine::newPushButton(
        groupHelpDialog.get(),
        {.x = centerX, .y = 520, .width = 450, .height = 45, .cornerRadius = 3, .label = "", .fontSize = 18,
         .labelColor = {1, 1, 1, 1}, .fill = engine::Color::rgb255(72, 155, 224, 0.8),
         .fillPressed = engine::Color::rgb255(72, 155, 224, 1), .stroke = {1, 1, 1, 0.5}, .strokeWidth = 2,
         .onRelease = [] {
             core.playSoundFX("menuButtonClick");
             engine::openURL(hints.findNext().link);
         }});
    btnHelpClose = engine::newImage(groupHelpDialog.get(), "images/hud/hud_btn_close.png", centerX + 390, centerY - 190);
    btnHelpClose->name = "btnHelpClose";
    btnHelpClose->xScale = btnHelpClose->yScale = 0.8;
    onTap(btnHelpClose, [this] {
        core.playSoundFX("menuButtonClick");
        closeHelpDialog();
    });

    // The banner, topmost in the overlay.
    message.load(*group);
    // The map, satchel and menu buttons were created at 0, 0 and get their real places here, so
    // this must follow the creation of all the groups it moves.
    anchor();
    inventory.loadItems();
}

// May be called again while the overlay is shown: only the fade is skipped then, while the touch
// locks are still lifted, the satchel picture is reset to closed and the photo count is refreshed.
// A scene without a table entry counts as one that may show the overlay. On a front or story
// screen it returns before any of this, so the locks stay as they are.
void Hud::show() {
    if (!group) return;
    // The front-end screens and the story letters never show the overlay,
    // whatever asks for it while one of them is on screen.
    if (const SceneInfo* screen = findSceneInfo(engine::scenes().currentName());
        screen && (screen->kind == SceneKind::Front || screen->kind == SceneKind::Story))
        return;
    group->takesTouches = true;
    if (touchBlocker) {
        touchBlocker->removeSelf();
        touchBlocker.reset();
    }
    // Also true halfway through the shrink, so that tween is cancelled before the button grows
    // back. Presses count again once the scale is exactly 1.
    if (btnMap->xScale != 1) {
        scheduler().cancelTweensOf(btnMap.get());
        scheduler().to(btnMap, {.xScale = 1.0, .yScale = 1.0}, {.time = 400});
    }
    if (!shown_) {
        fadeGroup(group, 1, 400);
        shown_ = true;
    }
    satchelClosed->isVisible = true;
    satchelOpen->isVisible = false;
    refreshPhotoCount();
}

// The flag drops at once, although the fade takes 200 ms, so a show() in between is not mistaken
// for a repeat and turns the fade round.
void Hud::hide() {
    if (!group || !shown_) return;
    fadeGroup(group, 0, 200);
    shown_ = false;
}

void Hud::hideUntouchable() {
    if (!group) return;
    // Set before hide(), which returns early when the overlay is already hidden; the lock must
    // hold in that case too.
    group->takesTouches = false;
    hide();
}

// The blocker swallows touches over the whole canvas, so the scene beneath gets none either, in
// contrast to hideUntouchable(). A second call while the blocker is up reuses it.
void Hud::hideAndBlock() {
    if (!group) return;
    if (!touchBlocker) {
        touchBlocker = engine::newRect(group.get(), centerX, centerY, kCanvasWidth, kCanvasHeight);
        touchBlocker->name = "overlayTouchBlocker";
        touchBlocker->alpha = 0;
        // The rectangle is fully transparent, so it is marked as hit-testable explicitly to go on
        // catching touches.
        touchBlocker->isHitTestable = true;
        touchBlocker->addTouchListener([](const TouchEvent&) { return true; });
    }
    hide();
    // Once the fade has ended the hidden overlay takes no touches by itself;
    // the blocker goes then, so nothing is left over a scene that never
    // shows the overlay again.
    std::weak_ptr<engine::RectShape> weak = touchBlocker;
    scheduler().after(200, [this, weak] {
        auto b = weak.lock();
        if (!b || b != touchBlocker) return;
        b->removeSelf();
        touchBlocker.reset();
    });
}

// With an empty photo list the bubble and its number both disappear instead of showing 0.
void Hud::refreshPhotoCount() {
    if (!hudCameraCountText) return;
    bool any = !slideshow.empty();
    hudCameraCountText->setText(any ? std::to_string(slideshow.size()) : "");
    hudCameraCountText->isVisible = hudCameraCountBubble->isVisible = any;
}

void Hud::anchor() {
    if (!group) return;
    // A slide of the bar under way would carry it to the old edge: it ends at
    // the new one at once instead.
    if (scheduler().tweenCount(groupItemsHolder.get()) > 0) {
        scheduler().cancelTweensOf(groupItemsHolder.get());
        // With the bar closing, the camera and hint buttons may be moving too, so they go straight
        // back to 74, the height create() gave them.
        if (!itemsHolderOpen) {
            scheduler().cancelTweensOf(groupHudCamera.get());
            scheduler().cancelTweensOf(btnHUDHints.get());
            groupHudCamera->y = 74;
            btnHUDHints->y = 74;
        }
    }
    // An open bar stands 110 units above the visible bottom edge; a closed one starts exactly at
    // that edge and so lies out of sight.
    groupItemsHolder->y = itemsHolderOpen ? screenBottom - 110 : screenBottom;
    groupHUDBtnMap->x = screenRight - 45;
    groupHUDBtnMap->y = screenBottom - 50;
    groupHUDBtnSatchel->x = screenLeft + 50;
    groupHUDBtnSatchel->y = screenBottom - 55;
    // The offset is chosen afresh at each call, 40 units from the corner's edges or 45, while the
    // button's scale stays as create() set it.
    bool nearCorner = publishOnDesktop || (screenBottom - screenTop) >= 720;
    btnSettings->x = screenLeft + (nearCorner ? 40 : 45);
    btnSettings->y = screenTop + (nearCorner ? 40 : 45);
    message.anchor();
}

// The labels are read from the language table at every opening, so a change of language shows the
// next time. The dialog belongs to the overlay group and is therefore visible only while the
// overlay is.
void Hud::showHelpDialog(const std::string& text) {
    helpDialogHeaderText->setText(core.getLangText("titleHint"));
    helpDialogText->setText(text);
    helpDialogNeedMoreHelpText->setText(core.getLangText("hintsNeedMoreHelp"));
    engine::setPushButtonLabel(*btnHelpDialogWatchVideo, core.getLangText("hintsWatchVideoForHint"));
    core.playSoundFX("menuButtonClick");
    fadeGroup(groupHelpDialog, 1, 500);
}

void Hud::closeHelpDialog() { fadeGroup(groupHelpDialog, 0, 500); }

// Judged by alpha, so the dialog still counts as open during its 500 ms closing fade, and
// helpDialogHint() returns the text until that ends.
bool Hud::helpDialogOpen() const { return groupHelpDialog && groupHelpDialog->alpha > 0; }

std::string Hud::helpDialogHint() const { return helpDialogOpen() ? helpDialogText->text() : ""; }

// Assigning a fresh Hud drops the shared pointers and sets shown_ to false. A blocker timer still
// pending then finds no matching touchBlocker and returns.
void Hud::destroy() {
    *this = Hud{};
}

}  // namespace wh
