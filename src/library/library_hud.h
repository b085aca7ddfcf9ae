// The overlay: the layer of controls above every game scene — the satchel
// and its bar (with the camera and hint buttons), the map button, the menu
// button, the hint dialog and, topmost, the message banner. Made once at
// start-up; scenes only show or hide it.
#pragma once

#include "engine/display.h"
#include "engine/scheduler.h"

#include <memory>
#include <string>

namespace wh {

struct Hud {
    void create();
    void show();
    void hide();
    // Hides the overlay and makes it take no touches at once, not only once
    // its fade has ended (a returning puzzle's solve). The next show lifts it.
    void hideAndBlock();
    // Hides the overlay, also one found shown, which takes no touches from
    // now on, not only once its fade has ended, while the scene beneath still
    // does: the first step of each sequence that may not be left part way
    // (the frame's key turn in a lock, a blast, a rise, a light-beam stage).
    // The next show lifts it.
    void hideUntouchable();
    bool isShown() const { return shown_; }
    // Back to the screen-edge anchors after a resize.
    void anchor();
    void destroy();

    // The hint dialog.
    void showHelpDialog(const std::string& text);
    void closeHelpDialog();
    bool helpDialogOpen() const;
    std::string helpDialogHint() const;

    // The photo count on the camera button, from the photo list.
    void refreshPhotoCount();

    std::shared_ptr<engine::Group> group;  // the overlay itself

    std::shared_ptr<engine::Group> groupItemsHolder;
    std::shared_ptr<engine::Image> itemsHolderPicture;
    std::shared_ptr<engine::Image> btnItemsLeft, btnItemsRight;
    std::shared_ptr<engine::Image> itemBorder;
    std::shared_ptr<engine::RectShape> itemLabelTextBg;
    std::shared_ptr<engine::Text> itemLabelText;
    std::shared_ptr<engine::Group> itemAddedFlashHolder;
    std::shared_ptr<engine::Image> itemAddedFlash;
    std::shared_ptr<engine::Group> groupHudCamera;
    std::shared_ptr<engine::Image> btnHUDCamera;
    std::shared_ptr<engine::Image> hudCameraCountBubble;
    std::shared_ptr<engine::Text> hudCameraCountText;
    std::shared_ptr<engine::Image> btnHUDHints;
    std::shared_ptr<engine::Group> thumbnails;  // the shown page, inside the bar

    std::shared_ptr<engine::Group> groupHUDBtnMap;
    std::shared_ptr<engine::Image> btnMap;
    std::shared_ptr<engine::Group> groupHUDBtnSatchel;
    std::shared_ptr<engine::Image> satchelClosed, satchelOpen;
    std::shared_ptr<engine::Image> btnSettings;

    std::shared_ptr<engine::Group> groupHelpDialog;
    std::shared_ptr<engine::RectShape> helpDialogBg;
    std::shared_ptr<engine::RectShape> helpDialogTextBg;
    std::shared_ptr<engine::Text> helpDialogHeaderText;
    std::shared_ptr<engine::Text> helpDialogText;
    std::shared_ptr<engine::Text> helpDialogNeedMoreHelpText;
    std::shared_ptr<engine::Group> btnHelpDialogWatchVideo;
    std::shared_ptr<engine::Image> btnHelpClose;
    std::shared_ptr<engine::RectShape> touchBlocker;

private:
    bool shown_ = false;
    bool menuScaleSmall_ = false;
    void fadeGroup(const std::shared_ptr<engine::DisplayObject>& g, double alpha, engine::TimeMs time);
};

extern Hud hud;

// Whether the menu button takes the small place close to the corner.
bool menuButtonNearCorner();

}  // namespace wh
