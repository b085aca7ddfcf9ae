#include "library/library_hints.h"

#include "library/state.h"
#include "tables/table_languages.h"
#include "tables/table_walkthrough.h"

namespace wh {

Hints hints;

namespace {

bool rowDone(const WalkthroughRow& row) {
    for (const std::string& flag : row.flags)
        if (steps.isSet(flag)) return true;
    return false;
}

}  // namespace

HintAnswer Hints::findNext() const {
    const std::vector<WalkthroughRow>& rows = walkthroughRows();
    const WalkthroughRow* current = &rows.back();
    for (const WalkthroughRow& row : rows) {
        if (!rowDone(row)) {
            current = &row;
            break;
        }
    }

    // The language texts end with the separator they want before the number;
    // the fallback has none, so it gets a space.
    std::string text;
    if (const std::string* hint = languages.hint(settings.getString("language"), current->kind))
        text = *hint;
    else
        text = std::string(kNoHintFound) + " ";
    text += std::to_string(current->location);
    return {text, current->video, current->row};
}

}  // namespace wh
