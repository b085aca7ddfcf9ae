// Every satchel item id of the game: the items and the clue cards that any
// scene gives. Ids read from a save reach a picture path only when they are
// in this list.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace wh {

// The ids, each once, in alphabetical order.
const std::vector<std::string>& knownItemIds();

// True when `id` is one of knownItemIds().
bool isKnownItemId(std::string_view id);

}  // namespace wh
