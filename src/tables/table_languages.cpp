/*
 * Turns the JSON language files into maps of ready-made strings and serves lookups from them.
 * load() reads all files at once; loadOnDemand() only notes the folder and the ids, and the first
 * query for a language reads its file through find(). Either way readLanguage() puts in the tap or
 * click words while reading, so lookups return finished text. The queries are const yet may read a
 * file and change the table.
 */
#include "tables/table_languages.h"

#include "library/build_switches.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace wh {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Each id is also the file name, without ".json", that is looked for in the languages folder.
const std::array<const char*, 18> kLanguageIds = {
    "english", "arabic",  "chineseSimplified", "chineseTraditional", "danish", "dutch",
    "french",  "german",  "italian",           "japanese",           "korean", "norwegian",
    "portugal", "brazil", "russian",           "spanish",            "swedish", "turkish",
};

// Empty until loadLanguageTable() runs; before that, each lookup gives nullptr.
LanguageTable languages;

namespace {

// The sub-objects of a language file that are not texts.
constexpr const char* kItemsKey = "items";
constexpr const char* kHintsKey = "hints";
constexpr const char* kTapWordsKey = "tapWords";

struct TapWords {
    std::string tapCap = "Tap";
    std::string tap = "tap";
    std::string tapping = "tapping";
};

// The words a language's instruction texts are built with: its "tapWords"
// entries for this build (Click/click/clicking on desktop), English where the
// file gives none.
TapWords tapWordsOf(const json& doc, bool desktop) {
    TapWords words;
    if (desktop) {
        // The fields keep their tap names but hold click words, so "{Tap}" in a text becomes
        // "Click".
        words = {"Click", "click", "clicking"};
    }
    auto it = doc.find(kTapWordsKey);
    if (it == doc.end() || !it->is_object()) return words;
    // Each word is taken on its own: a missing entry, or one that is not a string, leaves the
    // English default for that word only.
    auto pick = [&](const char* key, std::string& out) {
        auto w = it->find(key);
        if (w != it->end() && w->is_string()) out = w->get<std::string>();
    };
    if (desktop) {
        pick("Click", words.tapCap);
        pick("click", words.tap);
        pick("clicking", words.tapping);
    } else {
        pick("Tap", words.tapCap);
        pick("tap", words.tap);
        pick("tapping", words.tapping);
    }
    return words;
}

// `from` must not be empty, since an empty pattern matches everywhere and the loop would not end.
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    size_t pos = 0;
    while ((pos = text.find(from, pos)) != std::string::npos) {
        text.replace(pos, from.size(), to);
        // Going on after the inserted text keeps a replacement that itself contains `from` from
        // being replaced again without end.
        pos += to.size();
    }
}

std::string withTapWords(std::string text, const TapWords& words) {
    if (text.find('{') == std::string::npos) return text;
    // The closing brace is part of each pattern, so "{tap}" does not match inside "{tapping}".
    replaceAll(text, "{Tap}", words.tapCap);
    replaceAll(text, "{tapping}", words.tapping);
    replaceAll(text, "{tap}", words.tap);
    return text;
}

// Copies the string entries of `obj`; entries of any other type are skipped.
void readStrings(const json& obj, std::map<std::string, std::string, std::less<>>& out,
                 const TapWords& words) {
    if (!obj.is_object()) return;
    for (auto& [key, value] : obj.items()) {
        if (value.is_string()) out.emplace(key, withTapWords(value.get<std::string>(), words));
    }
}

std::vector<std::string> keysOf(const std::map<std::string, std::string, std::less<>>& m) {
    std::vector<std::string> out;
    out.reserve(m.size());
    for (auto& [key, value] : m) out.push_back(key);
    return out;
}

// The pointer leads into the map itself and lasts as long as that entry.
const std::string* lookup(const std::map<std::string, std::string, std::less<>>& m,
                          std::string_view key) {
    auto it = m.find(key);
    return it == m.end() ? nullptr : &it->second;
}

}  // namespace

fs::path dataDir() {
    std::error_code ec;
#ifdef WRACKHOLM_DATA_DIR
    {
        fs::path built = WRACKHOLM_DATA_DIR;
        if (fs::is_directory(built, ec)) return built;
    }
#endif
    // On Linux this link names the running executable. Where it can't be read, the data folder is
    // sought in the working directory instead.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && !exe.empty()) return exe.parent_path() / "data";
    return fs::current_path(ec) / "data";
}

bool LanguageTable::readLanguage(const fs::path& file, bool desktop, Language& lang) {
    // Read whole, then parsed from memory: parsing from the stream takes
    // its bytes one call at a time, several times slower.
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::string bytes;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // With exceptions off, broken JSON gives a discarded value, which is not an object and so
    // fails the next check.
    json doc = json::parse(bytes, nullptr, /*allow_exceptions=*/false);
    if (!doc.is_object()) return false;
    // Taken before the loop, so "tapWords" may stand anywhere in the file.
    const TapWords words = tapWordsOf(doc, desktop);
    for (auto& [key, value] : doc.items()) {
        if (key == kItemsKey) {
            readStrings(value, lang.items, words);
        } else if (key == kHintsKey) {
            readStrings(value, lang.hints, words);
        } else if (key != kTapWordsKey && value.is_string()) {
            lang.texts.emplace(key, withTapWords(value.get<std::string>(), words));
        }
    }
    return true;
}

bool LanguageTable::load(const fs::path& languagesDir) {
    languages_.clear();
    // With no id left unread, find() won't try a failed file again.
    unread_.clear();
    bool allLoaded = true;
    for (const char* id : kLanguageIds) {
        Language lang;
        if (readLanguage(languagesDir / (std::string(id) + ".json"), publishOnDesktop, lang))
            languages_.emplace(id, std::move(lang));
        else
            allLoaded = false;
    }
    return allLoaded;
}

void LanguageTable::loadOnDemand(const fs::path& languagesDir) {
    languages_.clear();
    unread_.assign(kLanguageIds.begin(), kLanguageIds.end());
    // Folder and build kind are kept because the files are read later, in find().
    dir_ = languagesDir;
    desktop_ = publishOnDesktop;
}

const LanguageTable::Language* LanguageTable::find(std::string_view lang) const {
    auto it = languages_.find(lang);
    if (it != languages_.end()) return &it->second;
    auto unread = std::find(unread_.begin(), unread_.end(), lang);
    if (unread == unread_.end()) return nullptr;
    // Copied first, because erasing destroys or overwrites the string that `unread` points to.
    const std::string id = *unread;
    unread_.erase(unread);  // read once, whether it loads or not
    Language loaded;
    if (!readLanguage(dir_ / (id + ".json"), desktop_, loaded)) return nullptr;
    // Adding to a std::map moves no other entry, so pointers handed out earlier stay valid until
    // load() or loadOnDemand() clears the table.
    return &languages_.emplace(id, std::move(loaded)).first->second;
}

bool LanguageTable::hasLanguage(std::string_view lang) const { return find(lang) != nullptr; }

const std::string* LanguageTable::text(std::string_view lang, std::string_view key) const {
    const Language* l = find(lang);
    return l ? lookup(l->texts, key) : nullptr;
}

const std::string* LanguageTable::itemLabel(std::string_view lang, std::string_view itemId) const {
    const Language* l = find(lang);
    return l ? lookup(l->items, itemId) : nullptr;
}

const std::string* LanguageTable::hint(std::string_view lang, std::string_view kind) const {
    const Language* l = find(lang);
    return l ? lookup(l->hints, kind) : nullptr;
}

std::vector<std::string> LanguageTable::keys(std::string_view lang) const {
    const Language* l = find(lang);
    return l ? keysOf(l->texts) : std::vector<std::string>{};
}

std::vector<std::string> LanguageTable::itemIds(std::string_view lang) const {
    const Language* l = find(lang);
    return l ? keysOf(l->items) : std::vector<std::string>{};
}

std::vector<std::string> LanguageTable::hintKinds(std::string_view lang) const {
    const Language* l = find(lang);
    return l ? keysOf(l->hints) : std::vector<std::string>{};
}

void loadLanguageTable() { languages.loadOnDemand(dataDir() / "languages"); }

}  // namespace wh
