// The default photo list: no clue has been photographed yet.
#pragma once

#include <nlohmann/json.hpp>

namespace wh {

// A fresh, empty list of photo ids.
nlohmann::json tableSlideshowDefaults();

}  // namespace wh
