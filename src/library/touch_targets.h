// The touch targets of the state dump: every armed target of the current
// screen, each with its name and its canvas rectangle (x and y its top-left
// corner), so that scripts and tests find the controls from the dump.
//
// A game scene lists its armed hot spots, a screen with controls of its own
// (the map, the album, the clue viewer) implements ListsTouchTargets, and the
// front-end screens report each control they arm (front::Arms does so).
#pragma once

#include "engine/display.h"
#include "library/state.h"

#include <memory>
#include <string>

namespace wh {

// {name, x, y, w, h} of an object's canvas bounds, to the hundredth.
json touchTarget(const std::string& name, const engine::DisplayObject& object);
json touchTarget(const std::string& name, double xMin, double yMin, double xMax, double yMax);

class ListsTouchTargets {
public:
    virtual ~ListsTouchTargets() = default;
    virtual json touchTargets() const = 0;
};

// Controls armed one by one: listed, in the order armed, while their owner
// keeps them armed and they can take touches (shown, named).
void addArmedTarget(const void* owner, const std::shared_ptr<engine::DisplayObject>& object);
void removeArmedTargets(const void* owner);
json armedTargets();

// The list of the current screen, by the rules above. A scroll view armed
// as a control is listed by its visible rectangle while it can scroll.
json currentTouchTargets();

// Each scroll view shown on the current screen: {name, scrollY, maxScroll},
// how far its content is scrolled up and how far it can be.
json currentScrollViews();

// Escape's press, as a touch on the control would: the top-most dialog's
// closing control first (the hint dialog's close, a hub tip's Okay, the
// reset confirmation's Cancel), and only where no dialog is open the current
// screen's way back: the back button of a close-up, a puzzle, the settings
// or a text page, or the close button of the map, the photo album or the
// clue viewer. Nothing happens where the screen has none, or where
// something that takes touches lies over the control (a fade's curtain).
// True when one was pressed.
bool pressBackControl();

}  // namespace wh
