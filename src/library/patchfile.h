// Brings a settings file of an older version up to date: keys that older saves
// lack are added with their defaults and saved at once. Used by start-up only.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace wh::patchfile {

using json = nlohmann::json;

enum class Table { Settings, Steps, Other };

// The five settings migrations, in order.
void run();

// When `key` is absent from the settings (or the progress table), sets it to
// `value` and saves that table; any other table is left alone.
void patchDefault(const std::string& key, const json& value, Table table);

}  // namespace wh::patchfile
