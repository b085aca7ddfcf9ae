// The hint button's answer: the kind of the next walkthrough step and the
// number of the place where it is done, with that step's video. Reads the
// progress flags and the language table afresh on every call; holds no state.
#pragma once

#include <string>

namespace wh {

struct HintAnswer {
    std::string text;  // hint text of the step's kind followed by the place number
    std::string link;  // the step's walkthrough video
    int row;           // the walkthrough row, 1 to 239
};

struct Hints {
    // The first row whose step is not done. A row is done when its flag is
    // true (for the two gemstone rows, when either of its flags is); a flag
    // that is false or absent is not done. When every row is done, the last
    // row stays current.
    HintAnswer findNext() const;
};

extern Hints hints;

// Shown when the current language has no text for a hint kind.
inline constexpr const char* kNoHintFound = "No hint found";

}  // namespace wh
