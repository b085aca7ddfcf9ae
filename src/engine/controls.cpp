/*
 * Builds a push button as a group of a rounded rectangle and a text, and gives the rectangle a
 * touch listener that drives the whole button. A touch takes the focus and shows the pressed
 * colour, moves switch the colour as it leaves and returns, and lifting it inside runs the
 * callback. The label is found again by its child name.
 */
#include "engine/controls.h"

#include "engine/input.h"

namespace engine {

void fitLabelOnto(Text& label, const DisplayObject& control) {
    // The margin counts on both sides: a 200 by 50 control leaves the label 184 by 42.
    label.fitInto(control.width() - 2 * kLabelMarginX, control.height() - 2 * kLabelMarginY);
}

std::shared_ptr<Group> newPushButton(Group* parent, const PushButtonOptions& o) {
    auto button = newGroup(parent);
    button->x = o.x;
    button->y = o.y;
    auto bg = newRoundedRect(button.get(), 0, 0, o.width, o.height, o.cornerRadius);
    bg->name = "background";
    bg->fill = o.fill;
    bg->stroke = o.stroke;
    bg->strokeWidth = o.strokeWidth;
    auto label = newText(button.get(), {.text = o.label, .x = 0, .y = 0, .font = o.font, .fontSize = o.fontSize});
    label->name = "label";
    label->color = o.labelColor;
    // A label longer than the button is set smaller, clear of its edges.
    fitLabelOnto(*label, *bg);
    // The listener is stored in the shape itself, so a shared pointer in it would keep the shape
    // alive for ever.
    std::weak_ptr<RectShape> weakBg = bg;
    Color fill = o.fill, pressed = o.fillPressed;
    auto onRelease = o.onRelease;
    bg->addTouchListener([weakBg, fill, pressed, onRelease](const TouchEvent& e) {
        auto shape = weakBg.lock();
        if (!shape) return true;
        bool inside = shape->containsCanvasPoint(e.x, e.y);
        switch (e.phase) {
            case TouchPhase::Began:
                setFocus(shape.get(), e.id);
                shape->fill = pressed;
                break;
            case TouchPhase::Moved:
                shape->fill = inside ? pressed : fill;
                break;
            case TouchPhase::Ended:
                clearFocus();
                shape->fill = fill;
                // The callback runs last, after focus and colour are restored, so it may remove
                // the button.
                if (inside && onRelease) onRelease();
                break;
            case TouchPhase::Cancelled:
                clearFocus();
                shape->fill = fill;
                break;
        }
        return true;
    });
    return button;
}

std::shared_ptr<Text> pushButtonLabel(Group& button) {
    for (auto& c : button.children)
        if (c->name == "label") return std::static_pointer_cast<Text>(c);
    return nullptr;
}

void setPushButtonLabel(Group& button, const std::string& label) {
    if (auto t = pushButtonLabel(button)) t->setText(label);
}

}  // namespace engine
