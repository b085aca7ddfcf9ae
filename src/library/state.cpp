#include "library/state.h"

#include "engine/files.h"
#include "tables/table_items.h"
#include "tables/table_map.h"
#include "tables/table_settings.h"
#include "tables/table_slideshow.h"
#include "tables/table_steps.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <unordered_set>

namespace wh {

SettingsTable settings;
StepsTable steps;
std::vector<std::string> items;
std::vector<std::string> slideshow;
MapTable mapScenes;

namespace {

// The defaults that typed reads fall back on; never handed out for writing.
const json& settingsDefaults() {
    static const json defaults = tableSettingsDefaults();
    return defaults;
}

const json* findIn(const json& table, std::string_view key) {
    if (!table.is_object()) return nullptr;
    auto it = table.find(key);
    return it == table.end() ? nullptr : &*it;
}

const json* defaultFor(std::string_view key) { return findIn(settingsDefaults(), key); }

bool isPoint(const json& v) {
    return v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number();
}
bool isNumber(const json& v) { return v.is_number(); }
bool isBool(const json& v) { return v.is_boolean(); }

bool listOf(const json* v, size_t n, bool (*valid)(const json&)) {
    if (!v || !v->is_array() || v->size() != n) return false;
    return std::all_of(v->begin(), v->end(), valid);
}

// The layout under `key` when it is valid, else its default when that is,
// else nothing (the caller then gives n neutral entries).
const json* layout(const json& data, std::string_view key, size_t n, bool (*valid)(const json&)) {
    if (const json* v = findIn(data, key); listOf(v, n, valid)) return v;
    if (const json* d = defaultFor(key); listOf(d, n, valid)) return d;
    return nullptr;
}

// Whole numbers are written as integers ("486", not "486.0"), whatever arithmetic
// produced them.
json normalizedForSave(const json& value) {
    switch (value.type()) {
        case json::value_t::number_float: {
            const double d = value.get<double>();
            if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.0e15) {
                return json(static_cast<std::int64_t>(d));
            }
            return value;
        }
        case json::value_t::array: {
            json out = json::array();
            for (const json& e : value) out.push_back(normalizedForSave(e));
            return out;
        }
        case json::value_t::object: {
            json out = json::object();
            for (auto it = value.begin(); it != value.end(); ++it) {
                out[it.key()] = normalizedForSave(it.value());
            }
            return out;
        }
        default:
            return value;
    }
}

// A save file is named by its bare name; anything that would reach outside the
// folder is refused.
bool isBareName(const std::string& fileName) {
    if (fileName.empty() || fileName == "." || fileName == "..") return false;
    return fileName.find_first_of("/\\") == std::string::npos;
}

engine::fs::path folderPath(std::optional<Folder> folder, const char* refusal) {
    const engine::Folders& f = engine::folders();
    switch (folder.value_or(Folder::Documents)) {
        case Folder::Documents:
            return f.documents;
        case Folder::Caches:
            return f.caches;
        case Folder::Temporary:
            return f.temporary;
        case Folder::Other:
            break;
    }
    throw std::logic_error(refusal);
}

// Keeps the string entries of a decoded list, each once, in their order.
std::vector<std::string> stringList(const json& list) {
    std::vector<std::string> out;
    std::unordered_set<std::string> seen;
    for (const json& e : list) {
        if (!e.is_string()) continue;
        const std::string& id = e.get_ref<const std::string&>();
        if (seen.insert(id).second) out.push_back(id);
    }
    return out;
}

json toJson(const std::vector<std::string>& list) {
    json out = json::array();
    for (const std::string& id : list) out.push_back(id);
    return out;
}

}  // namespace

// ---- Settings ---------------------------------------------------------------

bool SettingsTable::has(std::string_view key) const { return findIn(data, key) != nullptr; }

const json* SettingsTable::raw(std::string_view key) const { return findIn(data, key); }

void SettingsTable::set(std::string_view key, json value) {
    if (!data.is_object()) data = json::object();
    data[std::string(key)] = std::move(value);
}

void SettingsTable::erase(std::string_view key) {
    if (!data.is_object()) return;
    auto it = data.find(key);
    if (it != data.end()) data.erase(it);
}

std::string SettingsTable::getString(std::string_view key, std::string_view fallback) const {
    if (const json* v = raw(key); v && v->is_string()) return v->get<std::string>();
    if (const json* d = defaultFor(key); d && d->is_string()) return d->get<std::string>();
    return std::string(fallback);
}

double SettingsTable::getNumber(std::string_view key, double fallback) const {
    if (const json* v = raw(key); v && v->is_number()) return v->get<double>();
    if (const json* d = defaultFor(key); d && d->is_number()) return d->get<double>();
    return fallback;
}

bool SettingsTable::getBool(std::string_view key, bool fallback) const {
    if (const json* v = raw(key); v && v->is_boolean()) return v->get<bool>();
    if (const json* d = defaultFor(key); d && d->is_boolean()) return d->get<bool>();
    return fallback;
}

std::vector<Point> SettingsTable::getPoints(std::string_view key, size_t n) const {
    std::vector<Point> out(n);
    if (const json* v = layout(data, key, n, isPoint)) {
        for (size_t i = 0; i < n; ++i) out[i] = {(*v)[i][0].get<double>(), (*v)[i][1].get<double>()};
    }
    return out;
}

std::vector<double> SettingsTable::getNumbers(std::string_view key, size_t n) const {
    std::vector<double> out(n, 0.0);
    if (const json* v = layout(data, key, n, isNumber)) {
        for (size_t i = 0; i < n; ++i) out[i] = (*v)[i].get<double>();
    }
    return out;
}

std::vector<bool> SettingsTable::getBools(std::string_view key, size_t n) const {
    std::vector<bool> out(n, false);
    if (const json* v = layout(data, key, n, isBool)) {
        for (size_t i = 0; i < n; ++i) out[i] = (*v)[i].get<bool>();
    }
    return out;
}

bool SettingsTable::layoutValid(std::string_view key, size_t n, bool (*valid)(const json&)) const {
    return listOf(raw(key), n, valid);
}

// ---- Progress flags and map marks -------------------------------------------

bool StepsTable::isSet(std::string_view flag) const {
    const json* v = findIn(data, flag);
    return v && v->is_boolean() && v->get<bool>();
}

void StepsTable::set(std::string_view flag, bool value) {
    if (!data.is_object()) data = json::object();
    data[std::string(flag)] = value;
}

bool MapTable::isVisited(std::string_view key) const {
    const json* v = findIn(data, key);
    return v && v->is_boolean() && v->get<bool>();
}

void MapTable::setVisited(std::string_view key) {
    if (!data.is_object()) data = json::object();
    data[std::string(key)] = true;
}

// ---- Defaults ---------------------------------------------------------------

void resetTablesToDefaults() {
    settings.data = tableSettingsDefaults();
    steps.data = tableStepsDefaults();
    items = stringList(tableItemsDefaults());
    slideshow = stringList(tableSlideshowDefaults());
    mapScenes.data = tableMapDefaults();
}

// ---- Save files -------------------------------------------------------------

bool saveTable(const json& table, const std::string& fileName, std::optional<Folder> folder) {
    const engine::fs::path dir = folderPath(folder, "Attempted to save a table to an invalid location");
    if (!isBareName(fileName)) return false;
    std::string bytes;
    try {
        // Invalid UTF-8 in a string is replaced rather than failing the save.
        bytes = normalizedForSave(table).dump(-1, ' ', false, json::error_handler_t::replace);
    } catch (const std::exception&) {
        return false;
    }
    return engine::atomicWrite(dir / fileName, bytes);
}

std::optional<json> loadTable(const std::string& fileName, std::optional<Folder> folder) {
    const engine::fs::path dir = folderPath(folder, "Attempted to load a table from an invalid location");
    if (!isBareName(fileName)) return std::nullopt;
    const std::optional<std::string> bytes = engine::readFile(dir / fileName);
    if (!bytes) return std::nullopt;
    try {
        json decoded = json::parse(*bytes, nullptr, /*allow_exceptions=*/false);
        if (decoded.is_discarded()) return std::nullopt;
        return decoded;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool deleteTable(const std::string& fileName, std::optional<Folder> folder) {
    const engine::fs::path dir = folderPath(folder, "Attempted to delete a table from an invalid location");
    if (!isBareName(fileName)) return false;
    return engine::removeFile(dir / fileName);
}

bool saveSettings() { return saveTable(settings.data, kSettingsFile); }
bool saveSteps() { return saveTable(steps.data, kStepsFile); }
bool saveItems() { return saveTable(toJson(items), kItemsFile); }
bool saveSlideshow() { return saveTable(toJson(slideshow), kSlideshowFile); }
bool saveMap() { return saveTable(mapScenes.data, kMapFile); }

// Each file replaces its table whole, and only when it holds the right shape;
// anything else leaves the table as it was.
void loadSettingsFile() {
    if (auto t = loadTable(kSettingsFile); t && t->is_object()) settings.data = std::move(*t);
}

void loadStepsFile() {
    if (auto t = loadTable(kStepsFile); t && t->is_object()) steps.data = std::move(*t);
}

void loadItemsFile() {
    if (auto t = loadTable(kItemsFile); t && t->is_array()) items = stringList(*t);
}

void loadSlideshowFile() {
    if (auto t = loadTable(kSlideshowFile); t && t->is_array()) slideshow = stringList(*t);
}

void loadMapFile() {
    if (auto t = loadTable(kMapFile); t && t->is_object()) mapScenes.data = std::move(*t);
}

void loadAllSaveFiles() {
    removeStaleTemporaryFiles();
    loadStepsFile();
    loadItemsFile();
    loadSlideshowFile();
    loadMapFile();
    loadSettingsFile();
}

// A save interrupted by the process's end leaves its temporary file beside
// the table (the table itself is whole); such leftovers are removed.
void removeStaleTemporaryFiles() {
    std::error_code ec;
    const auto& docs = engine::folders().documents;
    for (const auto& entry : std::filesystem::directory_iterator(docs, ec)) {
        std::string name = entry.path().filename().string();
        if (name.rfind(".table_", 0) == 0 && name.find(".json.tmp-") != std::string::npos && entry.is_regular_file(ec))
            engine::removeFile(entry.path());
    }
}

bool contains(const std::vector<std::string>& list, std::string_view id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace wh
