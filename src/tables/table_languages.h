// The language table: for each of the 18 languages, the texts by key, the
// labels of the satchel items and the texts of the hint kinds. Read from
// data/languages/<id>.json (the game reads each language when it is first
// asked for) and never changed or saved.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace wh {

// The language ids, in the order of the settings screen's list.
extern const std::array<const char*, 18> kLanguageIds;

// The folder of the game's read-only data: WRACKHOLM_DATA_DIR when the build
// defines it and it exists, else "data" beside the executable.
std::filesystem::path dataDir();

class LanguageTable {
public:
    // Reads <languagesDir>/<id>.json for the 18 ids, replacing whatever was
    // loaded before. The placeholders {Tap}, {tap} and {tapping} are replaced by
    // the language's own words for tapping, or for clicking on desktop builds
    // (publishOnDesktop at the time of the call). A missing or broken file
    // leaves that language empty; the result is false when any file failed.
    bool load(const std::filesystem::path& languagesDir);
    // The same table, each language's file read when the language is first
    // asked for (the game's start then reads only the language it shows).
    // The tap words are this call's build's; a missing or broken file leaves
    // that language empty, as load() does.
    void loadOnDemand(const std::filesystem::path& languagesDir);

    bool hasLanguage(std::string_view lang) const;
    // nullptr when the language or the key is absent.
    const std::string* text(std::string_view lang, std::string_view key) const;
    const std::string* itemLabel(std::string_view lang, std::string_view itemId) const;
    const std::string* hint(std::string_view lang, std::string_view kind) const;

    // Sorted; empty for a language that is not loaded.
    std::vector<std::string> keys(std::string_view lang) const;  // top-level text keys
    std::vector<std::string> itemIds(std::string_view lang) const;
    std::vector<std::string> hintKinds(std::string_view lang) const;

private:
    using Texts = std::map<std::string, std::string, std::less<>>;
    struct Language {
        Texts texts;
        Texts items;
        Texts hints;
    };
    const Language* find(std::string_view lang) const;
    // Reads one language file; false when it is missing or not a JSON object.
    static bool readLanguage(const std::filesystem::path& file, bool desktop, Language& lang);

    // Loaded languages; on demand, the ids not read yet and where to read them.
    mutable std::map<std::string, Language, std::less<>> languages_;
    mutable std::vector<std::string> unread_;
    std::filesystem::path dir_;
    bool desktop_ = false;
};

extern LanguageTable languages;

// languages.load(dataDir() / "languages") with the tap words of this build.
void loadLanguageTable();

}  // namespace wh
