/*
 * Gives the starting satchel as an empty JSON array, not null.
 */
#include "tables/table_items.h"

namespace wh {

nlohmann::json tableItemsDefaults() { return nlohmann::json::array(); }

}  // namespace wh
