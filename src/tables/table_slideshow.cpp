/*
 * Supplies the starting photo list as an empty JSON array, not null.
 */
#include "tables/table_slideshow.h"

namespace wh {

nlohmann::json tableSlideshowDefaults() { return nlohmann::json::array(); }

}  // namespace wh
