// The five state tables of the game and their save files.
//
// Everything the game remembers lives here: the settings (preferences, play
// state and the puzzle layouts), the progress flags, the inventory, the clue
// photos and the map marks. Each table is a global, takes its defaults from
// its data module under src/tables/, and is written whole to its JSON file in
// the documents folder right after every change, with the backup set of all
// five (below).
//
// Reads are typed and never trust the file: a value of the wrong JSON type, or
// a layout its board cannot have come to, reads as the default of
// table_settings. Reads never add keys.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace wh {

using json = nlohmann::json;

// The file names of the five tables.
inline constexpr const char* kSettingsFile = "table_settings.json";
inline constexpr const char* kStepsFile = "table_steps.json";
inline constexpr const char* kItemsFile = "table_items.json";
inline constexpr const char* kSlideshowFile = "table_slideshow.json";
inline constexpr const char* kMapFile = "table_map.json";

struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

// Settings: key to JSON value. Defaults come from table_settings.
class SettingsTable {
public:
    json data = json::object();

    bool has(std::string_view key) const;
    const json* raw(std::string_view key) const;  // nullptr when absent
    void set(std::string_view key, json value);
    void erase(std::string_view key);

    // Typed reads; the wrong type (or a missing key) gives the default of
    // table_settings for that key, or `fallback` when it has none.
    std::string getString(std::string_view key, std::string_view fallback = "") const;
    double getNumber(std::string_view key, double fallback = 0) const;
    bool getBool(std::string_view key, bool fallback = false) const;

    // Layouts: a list of exactly `n` entries of the right shape that passes
    // the key's layout check (below), else the default layout of
    // table_settings for the key.
    std::vector<Point> getPoints(std::string_view key, size_t n) const;
    std::vector<double> getNumbers(std::string_view key, size_t n) const;
    std::vector<bool> getBools(std::string_view key, size_t n) const;
    // True when the key holds a list of n entries that each pass `valid`.
    bool layoutValid(std::string_view key, size_t n, bool (*valid)(const json&)) const;
    // A layout key's saved value when it passes the key's check, else its
    // start layout (null for a key without a default). Valid until the
    // settings change.
    const json& layout(std::string_view key) const;
};

// The default of a settings key in table_settings (a board's start layout);
// null when it has none.
const json& startLayout(std::string_view key);

// Saved layouts. Each layout key of the settings has one check of what its
// saved value may hold, declared beside the board that gives the key its
// meaning (WH_LAYOUT_CHECK), with the companion keys that mean nothing without
// it (the crate's reversed tiles beside the crate's slots). Every typed read
// of the key (getNumber and the layout reads above) applies it, so a value
// the board cannot have come to (of the wrong length or type, a value out of
// range, two pieces in one place) reads as the start layout wherever the key
// is read; and start-up writes the start layout back (restoreMalformedLayouts).
using LayoutCheck = bool (*)(const json&);
struct LayoutCheckRegistrar {
    LayoutCheckRegistrar(const char* key, LayoutCheck check, std::vector<std::string> companions = {});
};
#define WH_LAYOUT_CHECK_NAME2(line) layoutCheck_##line
#define WH_LAYOUT_CHECK_NAME(line) WH_LAYOUT_CHECK_NAME2(line)
// WH_LAYOUT_CHECK(key, check) or WH_LAYOUT_CHECK(key, check, {companion, ...}).
#define WH_LAYOUT_CHECK(key, ...) \
    static const ::wh::LayoutCheckRegistrar WH_LAYOUT_CHECK_NAME(__LINE__)(key, __VA_ARGS__)
// True when the value passes the key's check, or the key has none.
bool layoutFits(std::string_view key, const json& value);
// The keys that have a check, in order.
std::vector<std::string> checkedLayoutKeys();
// Every checked key that the settings lack, or whose value fails its check,
// gets its start layout, and so do its companions; a companion that alone
// fails gets its own start layout. A key that passes is left as it is, half
// solved or not. The settings are saved once when anything changed; the keys
// written are returned. Run by start-up once the save files are read, the
// only way a value comes in other than a board's own moves.
std::vector<std::string> restoreMalformedLayouts();

// Progress flags: flag name to true/false; absent counts as false.
class StepsTable {
public:
    json data = json::object();

    bool isSet(std::string_view flag) const;  // true only for a JSON true
    void set(std::string_view flag, bool value = true);
};

// Map marks: map key to true/false.
class MapTable {
public:
    json data = json::object();

    bool isVisited(std::string_view key) const;
    void setVisited(std::string_view key);
};

extern SettingsTable settings;
extern StepsTable steps;
extern std::vector<std::string> items;      // inventory, pick-up order
extern std::vector<std::string> slideshow;  // clue photo ids, order taken
extern MapTable mapScenes;

// Gives every table a fresh copy of its defaults.
void resetTablesToDefaults();

// Save files (in the documents folder unless a folder is given). A folder other
// than the documents, caches or temporary folder is a programming error and
// throws std::logic_error with the game's message.
//
// Every save writes the table's file atomically. The five tables of the
// documents folder also share one backup: the backup set, "table_backup.json"
// beside them, one object holding each table that has a file under that
// file's name. It mirrors the newest moment: after every save of one of them
// it is written again, atomically, from the bytes each table was last saved
// or read with (nothing is read back from disk for it), so that a table
// file and the set differ only between the two writes of one save. A file is
// damaged when it cannot be read (also when it is a folder or anything but a
// regular file), is larger than any save the game writes, is nested deeper
// than its tables can be, is not all JSON (a NUL byte anywhere, or anything
// but white space after the value), or is not a table of the right kind.
//
// The five are read together (loadAllSaveFiles, and each loadXFile below). When
// one of them is damaged, every table comes from the set, all five as they
// stood at the same save, and the files are written back from it; the damaged
// one is kept aside first as "table_steps.damaged-<UTC time>.json", never
// deleted (a regular file keeps its place under that second name until the
// table is written over it). Where the set cannot be had (missing, or itself
// damaged) the game starts anew: every progress table (steps, items, clue
// photos, map marks, and the settings' play state and layouts) from its
// defaults, only the settings' preferences kept; nothing a restored step
// needs can then be missing. Each damaged file is one line on standard
// error. A set that does not match the tables read (none yet, or a save that
// stopped between its table and the set) is written anew from them; a
// damaged set beside whole tables is kept aside and written anew. A file that
// is simply missing is no save at all: its table keeps its defaults, and the
// set follows. The per-table backups of older versions ("table_steps.backup.json")
// are never read and are removed at start.
enum class Folder { Documents, Caches, Temporary, Other };
inline constexpr int kMaxSaveDepth = 32;                          // levels of nesting
inline constexpr std::uintmax_t kMaxSaveFileBytes = 1024 * 1024;  // 1 MiB
inline constexpr const char* kBackupSetFile = "table_backup.json";
// The set holds five tables of at most kMaxSaveFileBytes each, one level down.
inline constexpr std::uintmax_t kMaxBackupSetBytes = 5 * kMaxSaveFileBytes + 4096;
enum class Shape { Any, Object, Array };

bool saveTable(const json& table, const std::string& fileName,
               std::optional<Folder> folder = std::nullopt);
std::optional<json> loadTable(const std::string& fileName,
                              std::optional<Folder> folder = std::nullopt);
// One file alone, for files of the game's own making: a damaged one is kept
// aside, said on standard error, and reads as no file (the five tables are
// read together by the loads below, which bring back a whole moment).
// A load that also counts a document of another shape as damaged.
std::optional<json> loadTable(const std::string& fileName, Shape shape,
                              std::optional<Folder> folder = std::nullopt);
// Removes the file (and an older version's backup of it); one of the five
// tables also leaves the backup set first, and where the set cannot be
// written then its older file is removed, so that a reset never comes back
// from it. False only when the file was there and could not be removed.
bool deleteTable(const std::string& fileName, std::optional<Folder> folder = std::nullopt);
// The per-table backup of older versions: "table_steps.json" ->
// "table_steps.backup.json".
std::string backupFileName(const std::string& fileName);

// A save that fails writes one line to standard error, naming the file and
// the reason, and tells the listener (the game shows a banner). Both at most
// once a minute of game time, however many saves fail meanwhile.
//
// A failed save is not given up: its bytes are kept, the latest of each file,
// and written again by every later save of any table (retryFailedSaves), by
// every scene change and at the quit (writeHeldSaves), until each is on disk.
// So a fault that clears (a disk freed, a folder made writable again) loses
// nothing, whichever table changes next, or none. The backup set is one of
// these files: where it fails it is written again the same way, always after
// the tables it mirrors (a reset's removal of the tables from it included).
enum class SaveProblem { DiskFull, NotWritable, Other };
struct SaveFailure {
    std::string file;    // the file's path
    std::string reason;  // the system's words, e.g. "No space left on device"
    SaveProblem problem;
};
inline constexpr long long kSaveFailureReportInterval = 60000;  // ms
SaveProblem saveProblemOf(const std::error_code& error);
void setSaveFailureListener(std::function<void(const SaveFailure&)> listener);
// A new run: the next failure is reported at once.
void resetSaveFailureReports();
// Writes every save that failed before; false while one still fails.
bool retryFailedSaves();

// Held saves. Between holdSaves() and stopHoldingSaves() a save writes
// nothing: the table's bytes are kept, the latest of each file, and the save
// counts as done. writeHeldSaves() then writes each held file once, in the
// order it was first saved, and every failed save with them, then the backup
// set once; a failure is reported as any failed save is, and
// kept to be tried again. After the hold a new save of a held file replaces
// what was held (it carries the latest table whole), and a load of a held or
// failed file writes it first, so that a read never finds the older file; a
// deleted table's waiting save is dropped.
void holdSaves();
void stopHoldingSaves();
// False when a held or failed file could not be written.
bool writeHeldSaves();
// The files held and not yet written.
size_t heldSaveCount();
// The files whose latest save is not on disk: held, or failed.
size_t unsavedFileCount();
// The run is over: what could not be written is given up (a game started
// anew in the same process starts with nothing waiting).
void dropUnsavedFiles();

bool saveSettings();
bool saveSteps();
bool saveItems();
bool saveSlideshow();
bool saveMap();

// Reads the named save file over its table when it decodes to the right shape
// (an object for settings, steps and map; an array of strings for items and
// slideshow, where entries that are not strings are dropped). Each reads all
// five files and the set as described above: where one is damaged, all five
// tables are put back as one moment.
void loadSettingsFile();
void loadStepsFile();
void loadItemsFile();
void loadSlideshowFile();
void loadMapFile();
// All five, in the start-up order: steps, items, slideshow, map, settings,
// after removing what interrupted saves and older versions left behind. The
// game reads them once a start.
void loadAllSaveFiles();
// Removes the temporary files of interrupted saves (the set's too) and the
// per-table backups of older versions; only while this process holds the
// documents folder's lock, so that it never takes a file another game is
// writing.
void removeStaleTemporaryFiles();

// Helpers for list tables.
bool contains(const std::vector<std::string>& list, std::string_view id);

}  // namespace wh
