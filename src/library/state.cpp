#include "library/state.h"

#include "engine/files.h"
#include "engine/scheduler.h"
#include "tables/table_items.h"
#include "tables/table_map.h"
#include "tables/table_settings.h"
#include "tables/table_slideshow.h"
#include "tables/table_steps.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <iterator>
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

// A table file is bounded by kMaxSaveFileBytes and kMaxSaveDepth; the backup
// set, which holds five tables one level down, by its own bounds.
Decoded decodeFile(const engine::fs::path& path, Shape shape, std::uintmax_t maxBytes = kMaxSaveFileBytes,
                   int maxDepth = kMaxSaveDepth) {
    using Status = engine::LimitedRead::Status;
    Decoded d;
    engine::LimitedRead read = engine::readFileUpTo(path, maxBytes);
    if (read.status == Status::Missing) return d;
    d.verdict = Decoded::Verdict::Damaged;
    if (read.status == Status::TooLarge) {
        d.why = "larger than " + std::to_string(maxBytes / kMaxSaveFileBytes) + " MiB";
        return d;
    }
    if (read.status == Status::Unreadable) {
        d.why = "cannot be read: " + read.error.message();
        return d;
    }
    if (!nestingWithin(read.bytes, maxDepth)) {
        d.why = "nested deeper than " + std::to_string(maxDepth) + " levels";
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
    bool failed = false;  // tried and not written (else held, not yet tried)
};
bool g_holdingSaves = false;
std::vector<PendingSave> g_pending;

engine::fs::path pendingPath(const PendingSave& p) { return p.dir / p.fileName; }

std::vector<PendingSave>::iterator findPending(const engine::fs::path& path) {
    return std::find_if(g_pending.begin(), g_pending.end(), [&](const PendingSave& p) { return pendingPath(p) == path; });
}

// The disk half of a save.
bool writeSave(const engine::fs::path& dir, const std::string& fileName, const std::string& bytes,
               bool syncFolder = true) {
    const engine::fs::path path = dir / fileName;
    std::error_code ec;
    if (!engine::atomicWrite(path, bytes, &ec, syncFolder)) {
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
            if (writeSave(p.dir, p.fileName, p.bytes)) continue;
            all = false;
            p.failed = true;
        }
        // A newer save of the file made meanwhile carries the latest table.
        if (findPending(pendingPath(p)) == g_pending.end()) g_pending.push_back(std::move(p));
    }
    return all;
}

// Keeps a save that was tried and not written, to be written again later.
void keepFailed(const engine::fs::path& dir, const std::string& fileName, std::string bytes) {
    if (auto pending = findPending(dir / fileName); pending != g_pending.end()) g_pending.erase(pending);
    g_pending.push_back(PendingSave{dir, fileName, std::move(bytes), true});
}

// ---- The backup set ---------------------------------------------------------------

// The five tables of the documents folder, in the start-up order.
struct Member {
    const char* file;
    Shape shape;
};
constexpr Member kMembers[] = {
    {kStepsFile, Shape::Object}, {kItemsFile, Shape::Array}, {kSlideshowFile, Shape::Array},
    {kMapFile, Shape::Object},   {kSettingsFile, Shape::Object},
};
constexpr size_t kMemberCount = std::size(kMembers);
constexpr size_t kSettingsMember = 4;
using Tables = std::array<std::optional<json>, kMemberCount>;

// The member a save of `fileName` in `dir` is, or -1.
int memberOf(const engine::fs::path& dir, const std::string& fileName) {
    if (dir != engine::folders().documents) return -1;
    for (size_t i = 0; i < kMemberCount; ++i)
        if (fileName == kMembers[i].file) return static_cast<int>(i);
    return -1;
}

json memberDefaults(size_t i) {
    switch (i) {
        case 0: return tableStepsDefaults();
        case 1: return tableItemsDefaults();
        case 2: return tableSlideshowDefaults();
        case 3: return tableMapDefaults();
        default: return tableSettingsDefaults();
    }
}

void putInMemory(size_t i, const json& table) {
    switch (i) {
        case 0: steps.data = table; break;
        case 1: items = stringList(table); break;
        case 2: slideshow = stringList(table); break;
        case 3: mapScenes.data = table; break;
        default: settings.data = table; break;
    }
}

// The text of a table as a save writes it; invalid UTF-8 in a string is
// replaced rather than failing the save. Throws TooDeep for a table nested
// deeper than the bound, which a table read whole never is.
std::string savedBytes(const json& table) {
    return normalizedForSave(table, 1).dump(-1, ' ', false, json::error_handler_t::replace);
}

// What the set holds: the bytes of each table as last saved or read, for the
// tables that have a file. Its file is the mirror of that, written after
// every save of a table; `due` while the file is behind (held, or failed).
struct BackupSet {
    engine::fs::path dir;
    bool known = false;  // read from the folder, or saved since
    std::array<std::optional<std::string>, kMemberCount> bytes;
    bool due = false;
    bool failed = false;
};
BackupSet g_set;

engine::fs::path setPath() { return g_set.dir / kBackupSetFile; }

// A save of a table before any load of this folder in this run: the set
// starts from the whole tables on disk.
void knowSetOf(const engine::fs::path& dir) {
    if (g_set.known && g_set.dir == dir) return;
    g_set = BackupSet{};
    g_set.dir = dir;
    g_set.known = true;
    for (size_t i = 0; i < kMemberCount; ++i) {
        Decoded d = decodeFile(dir / kMembers[i].file, kMembers[i].shape);
        if (d.verdict == Decoded::Verdict::Whole) g_set.bytes[i] = savedBytes(d.doc);
    }
}

// The set's file, from the bytes already written for each table.
std::string setFileBytes() {
    std::string out = "{";
    for (size_t i = 0; i < kMemberCount; ++i) {
        if (!g_set.bytes[i]) continue;
        if (out.size() > 1) out += ',';
        out += '"';
        out += kMembers[i].file;
        out += "\":";
        out += *g_set.bytes[i];
    }
    out += '}';
    return out;
}

bool setHoldsAny() {
    return std::any_of(g_set.bytes.begin(), g_set.bytes.end(), [](const auto& b) { return b.has_value(); });
}

// Writes the set's file as the tables now stand (with no table left, there
// is no set). False when it could not: it is then due, and tried again by the
// next save, scene change and quit.
bool writeSet() {
    const engine::fs::path path = setPath();
    std::error_code ec;
    bool ok;
    if (setHoldsAny()) {
        ok = engine::atomicWrite(path, setFileBytes(), &ec);
    } else {
        ok = engine::removeFile(path);
        if (!ok) ec = std::make_error_code(std::errc::permission_denied);
    }
    g_set.due = g_set.failed = !ok;
    if (!ok) reportSaveFailure(path, ec ? ec.message() : std::string("write failed"), saveProblemOf(ec));
    return ok;
}

// Writes the set when it is behind and `due` says so.
bool writeSetIf(bool due) { return !(g_set.known && g_set.due && due) || writeSet(); }

// The set's file as read at start: every table as it stood at one save.
struct SetRead {
    Decoded::Verdict verdict = Decoded::Verdict::Missing;
    Tables tables;
    std::string why;
};

SetRead readSet(const engine::fs::path& dir) {
    SetRead r;
    Decoded d = decodeFile(dir / kBackupSetFile, Shape::Object, kMaxBackupSetBytes, kMaxSaveDepth + 1);
    r.verdict = d.verdict;
    r.why = d.why;
    if (d.verdict != Decoded::Verdict::Whole) return r;
    for (auto it = d.doc.begin(); it != d.doc.end(); ++it) {
        const int i = memberOf(dir, it.key());
        if (i < 0 || !hasShape(it.value(), kMembers[i].shape) ||
            savedBytes(it.value()).size() > kMaxSaveFileBytes) {
            r.verdict = Decoded::Verdict::Damaged;
            r.why = "not a backup set of the five tables";
            r.tables = {};
            return r;
        }
        r.tables[static_cast<size_t>(i)] = std::move(it.value());
    }
    return r;
}

// The settings keys a new start keeps when no whole moment can be had: the
// player's preferences, which no step depends on.
constexpr const char* kPreferenceKeys[] = {"language",          "checkDeviceLanguage", "soundVolume",
                                           "musicVolume",       "showHelpTouchItem",   "showHelpBackButton",
                                           "mapScale"};

Tables newStartKeeping(const std::optional<json>& oldSettings) {
    Tables t;
    for (size_t i = 0; i < kMemberCount; ++i) t[i] = memberDefaults(i);
    if (oldSettings && oldSettings->is_object())
        for (const char* key : kPreferenceKeys)
            if (auto it = oldSettings->find(key); it != oldSettings->end()) (*t[kSettingsMember])[key] = *it;
    return t;
}

std::string keptAs(const engine::fs::path& aside) {
    return aside.empty() ? std::string("it could not be moved aside") : "kept as " + aside.filename().string();
}

// Reads the five tables and the set, and puts the `wanted` ones in memory
// (all five when a damaged file brings back a whole moment).
void loadSaveFiles(std::initializer_list<size_t> wanted) {
    const engine::fs::path dir = engine::folders().documents;
    // A read never finds an older file than the latest save.
    writePending([&](const PendingSave& p) { return memberOf(p.dir, p.fileName) >= 0; });
    writeSetIf(g_set.dir == dir);

    std::array<Decoded, kMemberCount> files;
    bool anyDamaged = false;
    for (size_t i = 0; i < kMemberCount; ++i) {
        files[i] = decodeFile(dir / kMembers[i].file, kMembers[i].shape);
        anyDamaged = anyDamaged || files[i].verdict == Decoded::Verdict::Damaged;
    }
    SetRead set = readSet(dir);
    const bool setWhole = set.verdict == Decoded::Verdict::Whole;
    auto say = [](const std::string& line) {
        std::fprintf(stderr, "wrackholm: %s\n", line.c_str());
        std::fflush(stderr);
    };
    auto damagedLine = [&](const engine::fs::path& path, const Decoded& d, const engine::fs::path& aside) {
        return path.string() + " is damaged (" + d.why + "); " + keptAs(aside);
    };
    // A damaged set beside whole tables is written anew from them; beside a
    // damaged table it cannot be had.
    if (set.verdict == Decoded::Verdict::Damaged) {
        const engine::fs::path aside = engine::moveAside(dir / kBackupSetFile, "damaged");
        say(dir.string() + "/" + kBackupSetFile + " is damaged (" + set.why + "); " + keptAs(aside) +
            (anyDamaged ? "" : "; it is written anew from the tables"));
    }

    Tables tables;  // each table as loaded; nothing: no file
    if (!anyDamaged) {
        for (size_t i = 0; i < kMemberCount; ++i)
            if (files[i].verdict == Decoded::Verdict::Whole) tables[i] = std::move(files[i].doc);
    } else {
        // One moment for all five: the set's, or a new start.
        if (setWhole) {
            tables = std::move(set.tables);
        } else {
            tables = newStartKeeping(files[kSettingsMember].verdict == Decoded::Verdict::Whole
                                         ? std::optional<json>(files[kSettingsMember].doc)
                                         : std::nullopt);
            // A table that had no file still has none.
            for (size_t i = 0; i < kMemberCount; ++i)
                if (files[i].verdict == Decoded::Verdict::Missing) tables[i].reset();
        }
        const std::string outcome =
            setWhole ? std::string("every table is read from the backup set ") + kBackupSetFile +
                           ", all five as they stood at the same save"
                     : "no whole backup set, so the game starts anew: every progress table from its defaults, "
                       "only the preferences of the settings kept";
        for (size_t i = 0; i < kMemberCount; ++i) {
            const engine::fs::path path = dir / kMembers[i].file;
            if (files[i].verdict == Decoded::Verdict::Damaged) {
                // A regular file keeps its place under a second name until the
                // table is written over it: no start finds it missing.
                // (One the moment had no file of is renamed aside.)
                const engine::fs::path aside = tables[i] ? engine::copyAside(path, "damaged")
                                                         : engine::moveAside(path, "damaged");
                say(damagedLine(path, files[i], aside) + "; " + outcome);
            } else if (files[i].verdict == Decoded::Verdict::Whole && !tables[i]) {
                // Saved for the first time after the set's moment.
                say(path.string() + " is newer than the backup set's save; " +
                    keptAs(engine::moveAside(path, "replaced")));
            }
        }
        for (size_t i = 0; i < kMemberCount; ++i) {
            if (!tables[i]) continue;
            if (files[i].verdict == Decoded::Verdict::Whole && files[i].doc == *tables[i]) continue;
            std::string bytes = savedBytes(*tables[i]);
            if (!writeSave(dir, kMembers[i].file, bytes)) keepFailed(dir, kMembers[i].file, std::move(bytes));
        }
    }

    g_set = BackupSet{};
    g_set.dir = dir;
    g_set.known = true;
    for (size_t i = 0; i < kMemberCount; ++i)
        if (tables[i]) g_set.bytes[i] = savedBytes(*tables[i]);
    // A set that is not this moment (none yet, an older game's folder, or a
    // save that stopped between its table and the set) is written anew.
    if (!setWhole || set.tables != tables) writeSet();

    for (size_t i = 0; i < kMemberCount; ++i) {
        const bool want = anyDamaged || std::find(wanted.begin(), wanted.end(), i) != wanted.end();
        if (!want) continue;
        // A table that has no file keeps what it holds, unless a whole moment
        // came back: then it is as that moment had it, its defaults.
        if (tables[i]) putInMemory(i, *tables[i]);
        else if (anyDamaged) putInMemory(i, memberDefaults(i));
    }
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
        bytes = savedBytes(table);
    } catch (const TooDeep&) {
        reportSaveFailure(path, "the table is nested deeper than " + std::to_string(kMaxSaveDepth) + " levels",
                          SaveProblem::Other);
        return false;
    } catch (const std::exception& e) {
        reportSaveFailure(path, e.what(), SaveProblem::Other);
        return false;
    }
    // The set takes the same bytes, whether or not the file is written now.
    const int member = memberOf(dir, fileName);
    if (member >= 0) {
        knowSetOf(dir);
        g_set.bytes[static_cast<size_t>(member)] = bytes;
        g_set.due = true;
    }
    auto pending = findPending(path);
    if (g_holdingSaves) {
        PendingSave save{dir, fileName, std::move(bytes)};
        if (pending != g_pending.end()) *pending = std::move(save);
        else g_pending.push_back(std::move(save));
        return true;
    }
    // This save carries the latest table whole: whatever waited for the file
    // is replaced by it.
    if (pending != g_pending.end()) g_pending.erase(pending);
    // The set's write right after syncs the folder for both renames.
    const bool written = writeSave(dir, fileName, bytes, /*syncFolder=*/member < 0);
    // Every save tries again the ones that failed before, of any table, so
    // that none waits for a change of its own table once the fault is gone;
    // the set comes last, after every table it mirrors.
    retryFailedSaves();
    if (member >= 0 && g_set.due && !g_set.failed) writeSet();
    // The set not written: the table's rename is made durable on its own.
    if (member >= 0 && written && g_set.due) engine::syncFolder(dir);
    if (!written) keepFailed(dir, fileName, std::move(bytes));
    return written;
}

void holdSaves() { g_holdingSaves = true; }

void stopHoldingSaves() { g_holdingSaves = false; }

bool writeHeldSaves() {
    g_holdingSaves = false;
    const bool tables = writePending([](const PendingSave&) { return true; });
    return writeSetIf(true) && tables;
}

bool retryFailedSaves() {
    const bool tables = writePending([](const PendingSave& p) { return p.failed; });
    return writeSetIf(g_set.failed) && tables;
}

size_t heldSaveCount() {
    const size_t held = static_cast<size_t>(
        std::count_if(g_pending.begin(), g_pending.end(), [](const PendingSave& p) { return !p.failed; }));
    return held + (g_set.known && g_set.due && !g_set.failed ? 1 : 0);
}

size_t unsavedFileCount() { return g_pending.size() + (g_set.known && g_set.due ? 1 : 0); }

void dropUnsavedFiles() {
    g_pending.clear();
    g_holdingSaves = false;
    g_set = BackupSet{};
}

std::optional<json> loadTable(const std::string& fileName, std::optional<Folder> folder) {
    return loadTable(fileName, Shape::Any, folder);
}

std::optional<json> loadTable(const std::string& fileName, Shape shape, std::optional<Folder> folder) {
    const engine::fs::path dir = folderPath(folder, "Attempted to load a table from an invalid location");
    if (!isBareName(fileName)) return std::nullopt;
    const engine::fs::path path = dir / fileName;
    // A read never finds an older file than the latest save.
    if (findPending(path) != g_pending.end()) writePending([&](const PendingSave& p) { return pendingPath(p) == path; });
    Decoded d = decodeFile(path, shape);
    if (d.verdict == Decoded::Verdict::Whole) return std::move(d.doc);
    if (d.verdict == Decoded::Verdict::Missing) return std::nullopt;
    // Damaged: kept aside under a name that says so, whatever it is.
    const engine::fs::path aside = engine::moveAside(path, "damaged");
    std::fprintf(stderr, "wrackholm: %s is damaged (%s); %s; it reads as no file\n", path.string().c_str(),
                 d.why.c_str(), keptAs(aside).c_str());
    std::fflush(stderr);
    return std::nullopt;
}

bool deleteTable(const std::string& fileName, std::optional<Folder> folder) {
    const engine::fs::path dir = folderPath(folder, "Attempted to delete a table from an invalid location");
    if (!isBareName(fileName)) return false;
    // A reset must not come back from a save still waiting to be written, nor
    // from the backup set: the set loses the table first (where it cannot be
    // written, its older file goes; either way it stays due until written).
    if (auto pending = findPending(dir / fileName); pending != g_pending.end()) g_pending.erase(pending);
    if (const int member = memberOf(dir, fileName); member >= 0) {
        knowSetOf(dir);
        g_set.bytes[static_cast<size_t>(member)].reset();
        g_set.due = true;
        // While saves are held the set is written with them.
        if (g_holdingSaves || !writeSet()) engine::removeFile(setPath());
    }
    // A backup kept by an older version of the game goes too.
    const bool backupGone = engine::removeFile(dir / backupFileName(fileName));
    return engine::removeFile(dir / fileName) && backupGone;
}

bool saveSettings() { return saveTable(settings.data, kSettingsFile); }
bool saveSteps() { return saveTable(steps.data, kStepsFile); }
bool saveItems() { return saveTable(toJson(items), kItemsFile); }
bool saveSlideshow() { return saveTable(toJson(slideshow), kSlideshowFile); }
bool saveMap() { return saveTable(mapScenes.data, kMapFile); }

void loadStepsFile() { loadSaveFiles({0}); }
void loadItemsFile() { loadSaveFiles({1}); }
void loadSlideshowFile() { loadSaveFiles({2}); }
void loadMapFile() { loadSaveFiles({3}); }
void loadSettingsFile() { loadSaveFiles({kSettingsMember}); }

void loadAllSaveFiles() {
    removeStaleTemporaryFiles();
    loadSaveFiles({0, 1, 2, 3, 4});
}

// A save interrupted by the process's end leaves its temporary file beside
// the table (the table itself is whole); such leftovers are removed, and so
// are the per-table backups of older versions of the game, which are never
// read. Without the folder's lock another game may be writing them, so they
// are left alone.
void removeStaleTemporaryFiles() {
    if (!engine::documentsFolderLocked()) return;
    std::error_code ec;
    const auto& docs = engine::folders().documents;
    for (const auto& entry : std::filesystem::directory_iterator(docs, ec)) {
        std::string name = entry.path().filename().string();
        if (name.rfind(".table_", 0) == 0 && name.find(".json.tmp-") != std::string::npos && entry.is_regular_file(ec))
            engine::removeFile(entry.path());
    }
    for (const Member& m : kMembers) {
        const engine::fs::path old = docs / backupFileName(m.file);
        if (engine::fs::is_regular_file(engine::fs::symlink_status(old, ec))) engine::removeFile(old);
    }
}

bool contains(const std::vector<std::string>& list, std::string_view id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace wh
