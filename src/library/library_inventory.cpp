/*
 * Shows the held items as pages of five thumbnails in the HUD bar, slides that bar in and out and
 * tracks the selected item. Positions count from 1, so items[pos - 1] is the entry and pages start
 * at 1, 6, 11 and so on. Changes to the list are saved first and then drawn by loadItems, which
 * rebuilds the whole page. The selection lives both in currentSelectedItem and in the border and
 * label; loadItems clears only the name, so its callers here hide the other two first.
 */
#include "library/library_inventory.h"

#include "config.h"
#include "library/library_core.h"
#include "library/library_hud.h"
#include "library/library_localization.h"
#include "library/state.h"
#include "tables/table_item_ids.h"
#include "tables/table_languages.h"

#include <algorithm>

namespace wh {

using engine::scheduler;
using engine::TouchEvent;
using engine::TouchPhase;

Inventory inventory;

namespace {

int itemCount() { return static_cast<int>(items.size()); }

// First position of the last page. With 10 items it is 5 * (9 / 5) + 1 = 6 and with 11 it is 11,
// so a page that is just full does not open an empty one after it.
int lastPageStart() { return items.empty() ? 1 : kSlotsPerPage * ((itemCount() - 1) / kSlotsPerPage) + 1; }

// Slots lie 100 apart with the second one at centerX. Position 7 gives 6 % 5 + 1 = 2, hence
// centerX; slot 5 is at centerX + 300.
double slotX(int position) {
    int slot = (position - 1) % kSlotsPerPage + 1;
    return centerX + 100 * (slot - 2);
}

// Leaves alpha and running fades as they are; tapThumbnail resets both before it shows the label
// again.
void hideSelectionAtOnce() {
    if (!hud.itemLabelText) return;
    hud.itemLabelText->isVisible = false;
    hud.itemLabelTextBg->isVisible = false;
    hud.itemBorder->isVisible = false;
}

// The text is emptied at once, so only the background is seen to fade. A fade-in still running
// from tapThumbnail is cancelled first, or it would compete for the same alpha.
void fadeLabelOut() {
    hud.itemBorder->isVisible = false;
    hud.itemLabelText->setText("");
    scheduler().cancelTweensOf(hud.itemLabelText.get());
    scheduler().cancelTweensOf(hud.itemLabelTextBg.get());
    scheduler().to(hud.itemLabelText, {.alpha = 0.0}, {.time = 200});
    scheduler().to(hud.itemLabelTextBg, {.alpha = 0.0}, {.time = 200});
    currentSelectedItem.clear();
}

void stopFlash() {
    scheduler().cancelTweensOf(hud.itemAddedFlash.get());
    hud.itemAddedFlash->alpha = 0;
    // The flash turns to the absolute angle 45, so it has to start from 0 again to be seen
    // turning.
    hud.itemAddedFlash->rotation = 0;
}

}  // namespace

bool isSafeItemId(const std::string& id) {
    if (id.empty() || id.size() > 96) return false;
    return std::all_of(id.begin(), id.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
}

// Matches anywhere in the id, not just at its start.
bool isClueCard(const std::string& id) { return id.find("clue_") != std::string::npos; }

void Inventory::create() {
    // The tables themselves are read once, with the other save files, at the
    // start-up's loadAllSaveFiles.
    itemsHolderOpen = false;
    currentSelectedItem.clear();
    startItemNumber = 1;
    // Every fade, zoom and slide closes the bar first, which ends the selection.
    beforeSceneChange = [this] { hideItemsHolder(); };
}

void Inventory::loadItems(bool jumpToNewest) {
    if (!hud.thumbnails) return;
    hud.thumbnails->toFront();
    currentSelectedItem.clear();
    if (jumpToNewest) startItemNumber = lastPageStart();
    if (startItemNumber < 1) startItemNumber = 1;
    // A start of 6 or more means there is an earlier page. The right button needs an item beyond
    // the fifth slot: from start 6 that is an 11th item.
    hud.btnItemsLeft->isVisible = startItemNumber >= 6;
    hud.btnItemsRight->isVisible = itemCount() > startItemNumber + 4;

    scheduler().cancelTweensOf(hud.thumbnails.get());
    hud.thumbnails->alpha = 0;
    hud.thumbnails->clear();
    // For an empty list this is 0, so the loop makes no thumbnails.
    int last = std::min(startItemNumber + 4, itemCount());
    for (int pos = startItemNumber; pos <= last; ++pos) {
        const std::string& id = items[pos - 1];
        // Ids from the save file reach a picture path only when they are safe
        // names of items the game knows; anything else draws a placeholder
        // and stays in the list.
        std::string path = isSafeItemId(id) && isKnownItemId(id) ? "images/item_thumbs/" + id + ".jpg"
                                                                 : "images/item_thumbs/unknown.jpg";
        auto thumb = engine::newImage(hud.thumbnails.get(), path, slotX(pos), 59);
        thumb->name = "thumb:" + id;
        // Carries the real id even under the placeholder picture; thumbnailCentre searches by it.
        thumb->itemName = id;
        thumb->itemType = isClueCard(id) ? "clue" : "item";
        thumb->addTouchListener([this, pos](const TouchEvent& e) {
            if (e.phase == TouchPhase::Began) tapThumbnail(pos);
            return true;
        });
    }
    bool flash = jumpToNewest && !items.empty();
    // Worked out now, because the list may have changed by the time the fade is over. The newest
    // item is the last one, as items are added at the end.
    double flashX = slotX(itemCount());
    scheduler().to(hud.thumbnails, {.alpha = 1.0}, {.time = 400, .onComplete = [flash, flashX] {
        if (!flash) return;
        stopFlash();
        hud.itemAddedFlash->toFront();
        hud.itemAddedFlashHolder->toFront();
        hud.itemAddedFlash->x = flashX;
        hud.itemAddedFlash->y = 59;
        scheduler().to(hud.itemAddedFlash, {.rotation = 45.0}, {.time = 2000});
        scheduler().to(hud.itemAddedFlash, {.alpha = 1.0}, {.time = 800, .onComplete = [] {
            // Rising for 800 ms, holding for 400 and fading for 800 makes 2000 ms, the length of
            // the turn. The HUD may be gone when the delay ends, hence the check.
            scheduler().after(400, [] {
                if (hud.itemAddedFlash) scheduler().to(hud.itemAddedFlash, {.alpha = 0.0}, {.time = 800});
            });
        }});
    }});
}

// A clue card is never selected: it opens the clues scene. A second tap on the selected item ends
// its selection.
void Inventory::tapThumbnail(int position) {
    if (position < 1 || position > itemCount()) return;
    std::string id = items[position - 1];
    core.playSoundFX("selectItem");
    if (isClueCard(id)) {
        hud.hide();
        hideSelectionAtOnce();
        currentSelectedItem.clear();
        core.fadeToScene("scene_clues", 450, json{{"clue", id}});
        return;
    }
    if (hud.itemBorder->isVisible && currentSelectedItem == id) {
        fadeLabelOut();
        return;
    }
    hud.itemBorder->toFront();
    hud.itemBorder->x = slotX(position);
    hud.itemBorder->y = 59;
    hud.itemBorder->isVisible = true;
    // An item without a label in this language is still selected, with an empty label.
    const std::string* label = languages.itemLabel(settings.getString("language"), id);
    hud.itemLabelText->setText(label ? *label : "");
    hud.itemLabelText->isVisible = hud.itemLabelTextBg->isVisible = true;
    hud.itemLabelText->toFront();
    hud.itemLabelTextBg->toFront();
    // Brought forward after its background, which would otherwise cover it.
    hud.itemLabelText->toFront();
    scheduler().cancelTweensOf(hud.itemLabelText.get());
    scheduler().cancelTweensOf(hud.itemLabelTextBg.get());
    hud.itemLabelText->alpha = 0;
    hud.itemLabelTextBg->alpha = 0;
    scheduler().to(hud.itemLabelTextBg, {.alpha = 0.7}, {.time = 200});
    scheduler().to(hud.itemLabelText, {.alpha = 1.0}, {.time = 200});
    currentSelectedItem = id;
}

void Inventory::showItemsHolder() {
    if (!hud.groupItemsHolder) return;
    hud.refreshPhotoCount();
    core.playSoundFX("inventoryOpen", 0, 0.4);
    hud.satchelClosed->isVisible = false;
    hud.satchelOpen->isVisible = true;
    scheduler().cancelTweensOf(hud.groupItemsHolder.get());
    scheduler().to(hud.groupItemsHolder, {.y = screenBottom - 110}, {.time = 250, .easing = engine::Easing::OutSine});
    scheduler().cancelTweensOf(hud.groupHudCamera.get());
    scheduler().cancelTweensOf(hud.btnHUDHints.get());
    scheduler().to(hud.groupHudCamera, {.y = 59.0}, {.time = 750, .delay = 50, .easing = engine::Easing::OutBack});
    scheduler().to(hud.btnHUDHints, {.y = 59.0}, {.time = 750, .delay = 150, .easing = engine::Easing::OutBack});
    itemsHolderOpen = true;
}

// A closed bar returns at once, so the scene-change hook can call this each time without a sound.
void Inventory::hideItemsHolder() {
    if (!itemsHolderOpen || !hud.groupItemsHolder) return;
    core.playSoundFX("inventoryClose", 0, 0.4);
    hideSelectionAtOnce();
    stopFlash();
    hud.satchelOpen->isVisible = false;
    hud.satchelClosed->isVisible = true;
    scheduler().cancelTweensOf(hud.groupItemsHolder.get());
    scheduler().to(hud.groupItemsHolder, {.y = screenBottom}, {.time = 250, .easing = engine::Easing::InSine,
                                                               .onComplete = [] {
        // The rise of the buttons takes 750 ms and can outlast this 250 ms slide, so it is
        // cancelled before they are put back at 74.
        scheduler().cancelTweensOf(hud.groupHudCamera.get());
        scheduler().cancelTweensOf(hud.btnHUDHints.get());
        hud.groupHudCamera->y = 74;
        hud.btnHUDHints->y = 74;
    }});
    // The bar counts as closed from here on, while it is still sliding.
    itemsHolderOpen = false;
    currentSelectedItem.clear();
}

void Inventory::previousItems() {
    core.playSoundFX("menuButtonClick");
    startItemNumber = std::max(1, startItemNumber - kSlotsPerPage);
    fadeLabelOut();
    loadItems(false);
}

void Inventory::nextItems() {
    core.playSoundFX("menuButtonClick");
    startItemNumber += kSlotsPerPage;
    fadeLabelOut();
    loadItems(false);
}

// The object disappears even when the item is already held, since the list is checked only
// afterwards.
void Inventory::addItemToInventory(engine::DisplayObject& object) {
    object.alpha = 0;
    addItemToInventory(object.itemName);
}

void Inventory::addItemToInventory(const std::string& id) {
    if (id.empty() || contains(items, id)) return;
    core.playSoundFX("takeItem", 0, 0.3);
    items.push_back(id);
    saveItems();
    hideSelectionAtOnce();
    loadItems(true);
    if (!itemsHolderOpen) showItemsHolder();
}

void Inventory::removeItemFromInventory(const std::string& id) {
    std::erase(items, id);
    saveItems();
    // Using up the only item of the last page leaves the start beyond the list: with start 6 and 5
    // items left, it goes back to 1.
    if (startItemNumber > itemCount()) startItemNumber = lastPageStart();
    hideSelectionAtOnce();
    loadItems(false);
}

void Inventory::clearSelectedItem() {
    hideSelectionAtOnce();
    currentSelectedItem.clear();
}

// Searches only the thumbnails drawn now. On false, x and y keep their values.
bool Inventory::thumbnailCentre(const std::string& id, double& x, double& y) const {
    if (!hud.thumbnails) return false;
    for (auto& c : hud.thumbnails->children) {
        if (c->itemName != id) continue;
        auto b = c->canvasBounds();
        x = (b.xMin + b.xMax) / 2;
        y = (b.yMin + b.yMax) / 2;
        return true;
    }
    return false;
}

// Position 7 gives 5 * (6 / 5) + 1 = 6, a value that can be compared with startItemNumber.
int Inventory::pageOf(const std::string& id) const {
    auto it = std::find(items.begin(), items.end(), id);
    if (it == items.end()) return 0;
    int pos = static_cast<int>(it - items.begin()) + 1;
    return kSlotsPerPage * ((pos - 1) / kSlotsPerPage) + 1;
}

void Inventory::destroy() {
    // The hook captures this object, so it must not outlive it.
    beforeSceneChange = nullptr;
    currentSelectedItem.clear();
    itemsHolderOpen = false;
    startItemNumber = 1;
}

}  // namespace wh
