// Reading the game's own source in tests: the string literals that follow a
// name (a field set with `=`, a function called with `(`), and every whole
// string literal of a file. Plain scanning; the literals these tests look for
// hold no escapes.
#pragma once

#include "game_fixture.h"

#include <cctype>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace testing_support {

inline bool identifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

inline size_t skipSpaces(const std::string& code, size_t i) {
    while (i < code.size() && std::isspace(static_cast<unsigned char>(code[i]))) ++i;
    return i;
}

// The literal that opens at `i` (a '"'), read to its closing quote; the end
// is left just past it. Empty when there is no literal at `i`.
inline bool readLiteral(const std::string& code, size_t& i, std::string& text) {
    if (i >= code.size() || code[i] != '"') return false;
    size_t close = code.find('"', i + 1);
    if (close == std::string::npos) return false;
    text = code.substr(i + 1, close - i - 1);
    i = close + 1;
    return true;
}

// The literal is the whole string: not joined to more with '+' on either side.
inline bool wholeLiteral(const std::string& code, size_t open, size_t end) {
    size_t before = open;
    while (before > 0 && std::isspace(static_cast<unsigned char>(code[before - 1]))) --before;
    size_t after = skipSpaces(code, end);
    return !(before > 0 && code[before - 1] == '+') && !(after < code.size() && code[after] == '+');
}

// Each whole literal given to `name`: `name = "..."` (joiner '=') or
// `name("...")` (joiner '('). `name` stands alone: ".item" does not match
// ".itemType", nor "getLangText" "mygetLangText".
inline std::vector<std::string> literalsAfter(const std::string& code, const std::string& name, char joiner) {
    std::vector<std::string> found;
    for (size_t at = code.find(name); at != std::string::npos; at = code.find(name, at + 1)) {
        if (at > 0 && identifierChar(name.front()) && identifierChar(code[at - 1])) continue;
        size_t i = at + name.size();
        if (i < code.size() && identifierChar(code[i])) continue;
        i = skipSpaces(code, i);
        if (i >= code.size() || code[i] != joiner) continue;
        // "==" compares, it does not set.
        if (joiner == '=' && i + 1 < code.size() && code[i + 1] == '=') continue;
        size_t open = skipSpaces(code, i + 1);
        size_t end = open;
        std::string text;
        if (readLiteral(code, end, text) && wholeLiteral(code, open, end)) found.push_back(text);
    }
    return found;
}

// Every whole string literal of the code (comments and character literals
// are skipped, so a quote inside them opens nothing).
inline std::vector<std::string> wholeLiterals(const std::string& code) {
    std::vector<std::string> found;
    for (size_t i = 0; i < code.size();) {
        if (code.compare(i, 2, "//") == 0) {
            i = code.find('\n', i);
            if (i == std::string::npos) break;
            continue;
        }
        if (code.compare(i, 2, "/*") == 0) {
            i = code.find("*/", i + 2);
            if (i == std::string::npos) break;
            i += 2;
            continue;
        }
        if (code[i] == '\'') {
            i += code.compare(i, 2, "'\\") == 0 ? 4 : 3;
            continue;
        }
        if (code[i] == '"') {
            // A raw literal R"(...)" holds quotes of its own.
            if (i > 0 && code[i - 1] == 'R') {
                size_t paren = code.find('(', i);
                std::string closing = ")" + code.substr(i + 1, paren - i - 1) + "\"";
                size_t close = code.find(closing, paren);
                if (close == std::string::npos) break;
                i = close + closing.size();
                continue;
            }
            size_t open = i;
            std::string text;
            // Escaped quotes end no literal.
            size_t close = i + 1;
            while (close < code.size() && code[close] != '"') close += code[close] == '\\' ? 2 : 1;
            if (close >= code.size()) break;
            text = code.substr(open + 1, close - open - 1);
            i = close + 1;
            if (wholeLiteral(code, open, i)) found.push_back(text);
            continue;
        }
        ++i;
    }
    return found;
}

// Each .cpp and .h file under the game's source folder `sub` ("" for all of src/).
inline void forEachSourceFile(const std::string& sub, const std::function<void(const std::filesystem::path&, const std::string&)>& visit) {
    std::filesystem::path src = std::filesystem::path(WRACKHOLM_DATA_DIR).parent_path() / "src";
    if (!sub.empty()) src /= sub;
    for (auto& entry : std::filesystem::recursive_directory_iterator(src)) {
        if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
        visit(entry.path(), readFile(entry.path()));
    }
}

}  // namespace testing_support
