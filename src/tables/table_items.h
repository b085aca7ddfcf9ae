// The default inventory: the satchel starts empty.
#pragma once

#include <nlohmann/json.hpp>

namespace wh {

// A fresh, empty list of item ids.
nlohmann::json tableItemsDefaults();

}  // namespace wh
