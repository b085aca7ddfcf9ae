// The satchel: the inventory bar's contents and motion, the selected item,
// and the two ways the inventory list changes during play (an item taken, an
// item used up).
#pragma once

#include "engine/display.h"

#include <string>

namespace wh {

// The satchel state.
inline std::string currentSelectedItem;
inline bool itemsHolderOpen = false;
inline int startItemNumber = 1;  // position in `items` of the page's first thumbnail

inline constexpr int kSlotsPerPage = 5;

// True for ids the game can show: lower-case words, digits and "_" only.
bool isSafeItemId(const std::string& id);
bool isClueCard(const std::string& id);

struct Inventory {
    // When the module is created: reads the progress, inventory and settings
    // files over the defaults and sets the bar closed, nothing selected, first page.
    void create();
    void loadItems(bool jumpToNewest = false);
    void showItemsHolder();
    void hideItemsHolder();
    void previousItems();
    void nextItems();
    // `object` carries the item id in its itemName.
    void addItemToInventory(engine::DisplayObject& object);
    void addItemToInventory(const std::string& id);
    void removeItemFromInventory(const std::string& id);
    void clearSelectedItem();
    // A touch on a thumbnail of the shown page (position in `items`, from 1).
    void tapThumbnail(int position);

    // The canvas centre of the thumbnail of an item on the shown page, if shown.
    bool thumbnailCentre(const std::string& id, double& x, double& y) const;
    int pageOf(const std::string& id) const;  // first position of the item's page, 0 if not held
    void destroy();
};

extern Inventory inventory;

}  // namespace wh
