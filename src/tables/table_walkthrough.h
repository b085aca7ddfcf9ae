// The walkthrough: the 239 steps of the game in their fixed order, each with
// the progress flag that the step sets, the kind of hint it gets, the number
// of the place where it is done and its walkthrough video.
#pragma once

#include <string>
#include <vector>

namespace wh {

struct WalkthroughRow {
    int row;                         // 1 to 239
    std::vector<std::string> flags;  // one flag; two for rows 137 and 138 (either one)
    std::string kind;                // hint kind: itemCanBeFound, clueCanBeUsed, ...
    int location;                    // place number shown in the hint, 1 to 70
    std::string video;               // walkthrough video address
};

const std::vector<WalkthroughRow>& walkthroughRows();

}  // namespace wh
