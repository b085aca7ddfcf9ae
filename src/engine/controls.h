// Controls: push buttons that act when the touch is released over them.
#pragma once

#include "engine/display.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

struct PushButtonOptions {
    double x = 0, y = 0;
    double width = 200, height = 50;
    double cornerRadius = 0;
    std::string label;
    std::string font = "GeorgiaBold.ttf";
    double fontSize = 20;
    Color labelColor{1, 1, 1, 1};
    Color fill{0.3, 0.3, 0.3, 1};
    Color fillPressed{0.5, 0.5, 0.5, 1};
    Color stroke{1, 1, 1, 1};
    double strokeWidth = 0;
    std::function<void()> onRelease;
};

// A group holding the button's shape (named "background") and its label
// (named "label"). The button takes the touch focus while pressed. The label
// keeps clear of the button's edges by the margins below: a label that would
// not is set smaller until it fits (engine::Text::fitInto), whatever text it
// is later given.
inline constexpr double kLabelMarginX = 8, kLabelMarginY = 4;
// The same for a label standing on any control (a picture of a button):
// set smaller where it would run past the control's edges, less the margins.
void fitLabelOnto(Text& label, const DisplayObject& control);
std::shared_ptr<Group> newPushButton(Group* parent, const PushButtonOptions& options);
void setPushButtonLabel(Group& button, const std::string& label);
std::shared_ptr<Text> pushButtonLabel(Group& button);

}  // namespace engine
