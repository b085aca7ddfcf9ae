#include "library/state.h"

#include "engine/files.h"
#include "engine/scheduler.h"
#include "tables/table_items.h"
#include "tables/table_map.h"
#include "tables/table_settings.h"
#include "tables/table_slideshow.h"
#include "tables/table_steps.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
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

struct CheckedLayout {
    LayoutCheck check;
    std::vector<std::string> companions;
};

std::map<std::string, CheckedLayout, std::less<>>& layoutChecks() {
    static std::map<std::string, CheckedLayout, std::less<>> checks;
    return checks;
}

bool isPoint(const json& v) {
    return v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number();
}
bool isNumber(const json& v) { return v.is_number(); }
bool isBool(const json& v) { return v.is_boolean(); }

bool listOf(const json* v, size_t n, bool (*valid)(const json&)) {
    if (!v || !v->is_array() || v->size() != n) return false;
    return std::all_of(v->begin(), v->end(), valid);
}

// The layout under `key` when it is valid and passes the key's check, else
// its default when that is valid, else nothing (the caller then gives n
// neutral entries).
const json* layoutList(const json& data, std::string_view key, size_t n, bool (*valid)(const json&)) {
    if (const json* v = findIn(data, key); listOf(v, n, valid) && layoutFits(key, *v)) return v;
    if (const json* d = defaultFor(key); listOf(d, n, valid)) return d;
    return nullptr;
}

struct TooDeep {};

// Whole numbers are written as integers ("486", not "486.0"), whatever arithmetic
// produced them. `level` is the nesting level of `value` (the table is 1); a
// table nested deeper than any the game makes is refused rather than walked.
json normalizedForSave(const json& value, int level) {
    switch (value.type()) {
        case json::value_t::number_float: {
            const double d = value.get<double>();
            if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.0e15) {
                return json(static_cast<std::int64_t>(d));
            }
            return value;
        }
        case json::value_t::array: {
            if (level > kMaxSaveDepth) throw TooDeep{};
            json out = json::array();
            for (const json& e : value) out.push_back(normalizedForSave(e, level + 1));
            return out;
        }
        case json::value_t::object: {
            if (level > kMaxSaveDepth) throw TooDeep{};
            json out = json::object();
            for (auto it = value.begin(); it != value.end(); ++it) {
                out[it.key()] = normalizedForSave(it.value(), level + 1);
            }
            return out;
        }
        default:
            return value;
    }
}

// True when no point of the JSON text lies inside more than `limit` arrays
// and objects. One pass, no recursion: the text is measured before anything
// is built from it.
bool nestingWithin(const std::string& text, int limit) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '[':
            case '{':
                if (++depth > limit) return false;
                break;
            case ']':
            case '}':
                --depth;
                break;
            default:
                break;
        }
    }
    return true;
}

bool hasShape(const json& doc, Shape shape) {
    switch (shape) {
        case Shape::Object: return doc.is_object();
        case Shape::Array: return doc.is_array();
        case Shape::Any: break;
    }
    return true;
}

// What a load makes of one file.
struct Decoded {
    enum class Verdict { Whole, Missing, Damaged } verdict = Verdict::Missing;
    json doc;
    std::string bytes;
    std::string why;  // when damaged
};

Decoded decodeFile(const engine::fs::path& path, Shape shape) {
    using Status = engine::LimitedRead::Status;
    Decoded d;
    engine::LimitedRead read = engine::readFileUpTo(path, kMaxSaveFileBytes);
    if (read.status == Status::Missing) return d;
    d.verdict = Decoded::Verdict::Damaged;
    if (read.status == Status::TooLarge) {
        d.why = "larger than 1 MiB";
        return d;
    }
    if (read.status == Status::Unreadable) {
        d.why = "cannot be read: " + read.error.message();
        return d;
    }
    if (!nestingWithin(read.bytes, kMaxSaveDepth)) {
        d.why = "nested deeper than " + std::to_string(kMaxSaveDepth) + " levels";
        return d;
    }
    // The JSON reader takes a NUL byte for the end of the text, so a file cut
    // off by one would read as whole; no save the game writes holds one.
    // Anything but white space after the value fails the parse itself.
    if (read.bytes.find('\0') != std::string::npos) {
        d.why = "holds a NUL byte";
        return d;
    }
    try {
        d.doc = json::parse(read.bytes, nullptr, /*allow_exceptions=*/false);
    } catch (const std::exception&) {
        d.doc = json(json::value_t::discarded);
    }
    if (d.doc.is_discarded()) {
        d.why = "not valid JSON";
        return d;
    }
    if (!hasShape(d.doc, shape)) {
        d.why = "not a table of the right kind";
        return d;
    }
    d.verdict = Decoded::Verdict::Whole;
    d.bytes = std::move(read.bytes);
    return d;
}

// ---- Failed saves -------------------------------------------------------------

std::function<void(const SaveFailure&)> g_saveFailureListener;
bool g_saveFailureReported = false;
engine::TimeMs g_lastSaveFailureReport = 0;

void reportSaveFailure(const engine::fs::path& path, const std::string& reason, SaveProblem problem) {
    const engine::TimeMs now = engine::scheduler().now();
    if (g_saveFailureReported && now >= g_lastSaveFailureReport &&
        now - g_lastSaveFailureReport < kSaveFailureReportInterval)
        return;
    g_saveFailureReported = true;
    g_lastSaveFailureReport = now;
    // Without a folder for the saves (a path with none before the file's name)
    // the start has said so on standard error already; the banner still tells.
    if (path.is_absolute()) {
        std::fprintf(stderr, "wrackholm: could not save %s: %s\n", path.string().c_str(), reason.c_str());
        std::fflush(stderr);
    }
    if (g_saveFailureListener) g_saveFailureListener(SaveFailure{path.string(), reason, problem});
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

// ---- Saves not yet on disk -------------------------------------------------------

// The latest bytes of each file whose save is not on disk: held at start-up,
// or tried and not written. One entry a file, in the order first saved.
struct PendingSave {
    engine::fs::path dir;
    std::string fileName;
    std::string bytes;
    Shape shape = Shape::Any;
    bool failed = false;  // tried and not written (else held, not yet tried)
};
bool g_holdingSaves = false;
std::vector<PendingSave> g_pending;

engine::fs::path pendingPath(const PendingSave& p) { return p.dir / p.fileName; }

std::vector<PendingSave>::iterator findPending(const engine::fs::path& path) {
    return std::find_if(g_pending.begin(), g_pending.end(), [&](const PendingSave& p) { return pendingPath(p) == path; });
}

Shape shapeOf(const json& table) {
    if (table.is_object()) return Shape::Object;
    if (table.is_array()) return Shape::Array;
    return Shape::Any;
}

// The disk half of a save: the file it replaces kept as the backup, then the
// new bytes written atomically.
bool writeSave(const engine::fs::path& dir, const std::string& fileName, const std::string& bytes, Shape shape) {
    const engine::fs::path path = dir / fileName;
    // The file about to be replaced becomes the backup, but only a whole table
    // of the same kind: a damaged one would leave a later damaged table with no
    // whole backup to fall back on. Best effort: when it cannot be kept the
    // save still goes ahead, since the new file matters more.
    if (decodeFile(path, shape).verdict == Decoded::Verdict::Whole) engine::keepCopy(path, dir / backupFileName(fileName));
    std::error_code ec;
    if (!engine::atomicWrite(path, bytes, &ec)) {
        reportSaveFailure(path, ec ? ec.message() : std::string("write failed"), saveProblemOf(ec));
        return false;
    }
    return true;
}

// Writes the pending saves that `due` picks; each one written leaves the list,
// each one that fails stays as failed. False when one failed.
template <typename Due>
bool writePending(Due due) {
    // The list is taken first: a failure's listener may save again meanwhile.
    std::vector<PendingSave> pending = std::move(g_pending);
    g_pending.clear();
    bool all = true;
    for (PendingSave& p : pending) {
        if (due(p)) {
            if (writeSave(p.dir, p.fileName, p.bytes, p.shape)) continue;
            all = false;
            p.failed = true;
        }
        // A newer save of the file made meanwhile carries the latest table.
        if (findPending(pendingPath(p)) == g_pending.end()) g_pending.push_back(std::move(p));
    }
    return all;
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
    if (const json* v = raw(key); v && v->is_number() && layoutFits(key, *v)) return v->get<double>();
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
    if (const json* v = layoutList(data, key, n, isPoint)) {
        for (size_t i = 0; i < n; ++i) out[i] = {(*v)[i][0].get<double>(), (*v)[i][1].get<double>()};
    }
    return out;
}

std::vector<double> SettingsTable::getNumbers(std::string_view key, size_t n) const {
    std::vector<double> out(n, 0.0);
    if (const json* v = layoutList(data, key, n, isNumber)) {
        for (size_t i = 0; i < n; ++i) out[i] = (*v)[i].get<double>();
    }
    return out;
}

std::vector<bool> SettingsTable::getBools(std::string_view key, size_t n) const {
    std::vector<bool> out(n, false);
    if (const json* v = layoutList(data, key, n, isBool)) {
        for (size_t i = 0; i < n; ++i) out[i] = (*v)[i].get<bool>();
    }
    return out;
}

bool SettingsTable::layoutValid(std::string_view key, size_t n, bool (*valid)(const json&)) const {
    return listOf(raw(key), n, valid);
}

const json& SettingsTable::layout(std::string_view key) const {
    if (const json* v = raw(key); v && layoutFits(key, *v)) return *v;
    return startLayout(key);
}

const json& startLayout(std::string_view key) {
    static const json none;
    const json* d = defaultFor(key);
    return d ? *d : none;
}

LayoutCheckRegistrar::LayoutCheckRegistrar(const char* key, LayoutCheck check, std::vector<std::string> companions) {
    layoutChecks().emplace(key, CheckedLayout{check, std::move(companions)});
}

bool layoutFits(std::string_view key, const json& value) {
    const auto& checks = layoutChecks();
    auto it = checks.find(key);
    return it == checks.end() || it->second.check(value);
}

std::vector<std::string> checkedLayoutKeys() {
    std::vector<std::string> keys;
    for (const auto& [key, check] : layoutChecks()) keys.push_back(key);
    return keys;
}

std::vector<std::string> restoreMalformedLayouts() {
    std::set<std::string> restore;
    for (const auto& [key, checked] : layoutChecks()) {
        const json* v = settings.raw(key);
        if (v && checked.check(*v)) continue;
        restore.insert(key);
        restore.insert(checked.companions.begin(), checked.companions.end());
    }
    std::vector<std::string> written;
    for (const std::string& key : restore) {
        const json& start = startLayout(key);
        if (start.is_null()) continue;
        settings.set(key, start);
        written.push_back(key);
    }
    if (!written.empty()) saveSettings();
    return written;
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

std::string backupFileName(const std::string& fileName) {
    const engine::fs::path name(fileName);
    return name.stem().string() + ".backup" + name.extension().string();
}

SaveProblem saveProblemOf(const std::error_code& error) {
    const std::error_condition c = error.default_error_condition();
    if (c == std::errc::no_space_on_device || c == std::errc::file_too_large) return SaveProblem::DiskFull;
#ifdef EDQUOT
    // No portable name for a full quota.
    const bool errnoValue = error.category() == std::generic_category() || error.category() == std::system_category();
    if (errnoValue && error.value() == EDQUOT) return SaveProblem::DiskFull;
#endif
    if (c == std::errc::permission_denied || c == std::errc::operation_not_permitted ||
        c == std::errc::read_only_file_system || c == std::errc::not_a_directory ||
        c == std::errc::no_such_file_or_directory)
        return SaveProblem::NotWritable;
    return SaveProblem::Other;
}

void setSaveFailureListener(std::function<void(const SaveFailure&)> listener) {
    g_saveFailureListener = std::move(listener);
}

void resetSaveFailureReports() {
    g_saveFailureReported = false;
    g_lastSaveFailureReport = 0;
}

bool saveTable(const json& table, const std::string& fileName, std::optional<Folder> folder) {
    const engine::fs::path dir = folderPath(folder, "Attempted to save a table to an invalid location");
    if (!isBareName(fileName)) return false;
    const engine::fs::path path = dir / fileName;
    std::string bytes;
    try {
        // Invalid UTF-8 in a string is replaced rather than failing the save.
        bytes = normalizedForSave(table, 1).dump(-1, ' ', false, json::error_handler_t::replace);
    } catch (const TooDeep&) {
        reportSaveFailure(path, "the table is nested deeper than " + std::to_string(kMaxSaveDepth) + " levels",
                          SaveProblem::Other);
        return false;
    } catch (const std::exception& e) {
        reportSaveFailure(path, e.what(), SaveProblem::Other);
        return false;
    }
    PendingSave save{dir, fileName, std::move(bytes), shapeOf(table)};
    auto pending = findPending(path);
    if (g_holdingSaves) {
        if (pending != g_pending.end()) *pending = std::move(save);
        else g_pending.push_back(std::move(save));
        return true;
    }
    // This save carries the latest table whole: whatever waited for the file
    // is replaced by it.
    if (pending != g_pending.end()) g_pending.erase(pending);
    const bool written = writeSave(dir, fileName, save.bytes, save.shape);
    // Every save tries again the ones that failed before, of any table, so
    // that none waits for a change of its own table once the fault is gone.
    retryFailedSaves();
    if (!written) {
        save.failed = true;
        g_pending.push_back(std::move(save));
    }
    return written;
}

void holdSaves() { g_holdingSaves = true; }

void stopHoldingSaves() { g_holdingSaves = false; }

bool writeHeldSaves() {
    g_holdingSaves = false;
    return writePending([](const PendingSave&) { return true; });
}

bool retryFailedSaves() {
    return writePending([](const PendingSave& p) { return p.failed; });
}

size_t heldSaveCount() {
    return static_cast<size_t>(std::count_if(g_pending.begin(), g_pending.end(), [](const PendingSave& p) { return !p.failed; }));
}

size_t unsavedFileCount() { return g_pending.size(); }

void dropUnsavedFiles() {
    g_pending.clear();
    g_holdingSaves = false;
}

std::optional<json> loadTable(const std::string& fileName, std::optional<Folder> folder) {
    return loadTable(fileName, Shape::Any, folder);
}

std::optional<json> loadTable(const std::string& fileName, Shape shape, std::optional<Folder> folder) {
    const engine::fs::path dir = folderPath(folder, "Attempted to load a table from an invalid location");
    if (!isBareName(fileName)) return std::nullopt;
    const engine::fs::path path = dir / fileName, backup = dir / backupFileName(fileName);
    // A read never finds an older file than the latest save.
    if (findPending(path) != g_pending.end()) writePending([&](const PendingSave& p) { return pendingPath(p) == path; });
    Decoded main = decodeFile(path, shape);
    if (main.verdict == Decoded::Verdict::Whole) return std::move(main.doc);
    if (main.verdict == Decoded::Verdict::Missing) return std::nullopt;

    // Damaged: kept aside under a name that says so, and the backup read.
    std::error_code ec;
    engine::fs::path aside;
    if (engine::fs::is_regular_file(engine::fs::symlink_status(path, ec))) aside = engine::moveAside(path, "damaged");
    Decoded old = decodeFile(backup, shape);
    std::string outcome;
    if (old.verdict == Decoded::Verdict::Whole) {
        outcome = "reading its backup " + backup.filename().string();
        // Back in the table's place, so that the next start finds it too.
        if (!aside.empty()) engine::atomicWrite(path, old.bytes);
    } else {
        outcome = "no whole backup, the table starts from its defaults";
        if (old.verdict == Decoded::Verdict::Damaged) {
            const engine::fs::path oldAside = engine::moveAside(backup, "damaged");
            if (!oldAside.empty()) outcome += " (the damaged backup is kept as " + oldAside.filename().string() + ")";
        }
    }
    std::fprintf(stderr, "wrackholm: %s is damaged (%s); %s; %s\n", path.string().c_str(), main.why.c_str(),
                 aside.empty() ? "it could not be moved aside" : ("kept as " + aside.filename().string()).c_str(),
                 outcome.c_str());
    std::fflush(stderr);
    if (old.verdict == Decoded::Verdict::Whole) return std::move(old.doc);
    return std::nullopt;
}

bool deleteTable(const std::string& fileName, std::optional<Folder> folder) {
    const engine::fs::path dir = folderPath(folder, "Attempted to delete a table from an invalid location");
    if (!isBareName(fileName)) return false;
    // The backup goes too: a reset must not come back from it, nor from a save
    // still waiting to be written.
    if (auto pending = findPending(dir / fileName); pending != g_pending.end()) g_pending.erase(pending);
    const bool backupGone = engine::removeFile(dir / backupFileName(fileName));
    return engine::removeFile(dir / fileName) && backupGone;
}

bool saveSettings() { return saveTable(settings.data, kSettingsFile); }
bool saveSteps() { return saveTable(steps.data, kStepsFile); }
bool saveItems() { return saveTable(toJson(items), kItemsFile); }
bool saveSlideshow() { return saveTable(toJson(slideshow), kSlideshowFile); }
bool saveMap() { return saveTable(mapScenes.data, kMapFile); }

// Each file replaces its table whole, and only when it holds the right shape;
// anything else leaves the table as it was.
void loadSettingsFile() {
    if (auto t = loadTable(kSettingsFile, Shape::Object)) settings.data = std::move(*t);
}

void loadStepsFile() {
    if (auto t = loadTable(kStepsFile, Shape::Object)) steps.data = std::move(*t);
}

void loadItemsFile() {
    if (auto t = loadTable(kItemsFile, Shape::Array)) items = stringList(*t);
}

void loadSlideshowFile() {
    if (auto t = loadTable(kSlideshowFile, Shape::Array)) slideshow = stringList(*t);
}

void loadMapFile() {
    if (auto t = loadTable(kMapFile, Shape::Object)) mapScenes.data = std::move(*t);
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
// the table (the table itself is whole); such leftovers are removed. Without
// the folder's lock another game may be writing them, so they are left alone.
void removeStaleTemporaryFiles() {
    if (!engine::documentsFolderLocked()) return;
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
