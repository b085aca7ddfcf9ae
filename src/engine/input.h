// Input and application events: touches (from the mouse or fingers) in
// canvas units, keys, window resize and application resume.
#pragma once

#include "engine/display.h"

#include <functional>
#include <optional>
#include <string>

namespace engine {

// Delivers a touch at a canvas point. A touch with the focus set goes to the
// focused object wherever it is; otherwise the objects under the point are
// asked front to back until one handles it.
void injectTouch(TouchPhase phase, double x, double y, int id = 0);

// Touch focus for drags: every touch (or only touch `touchId`) goes to the
// object until the focus is cleared. A removed object loses the focus.
void setFocus(DisplayObject* object, std::optional<int> touchId = std::nullopt);
void clearFocus();
DisplayObject* focusObject();

// The mouse wheel or a touchpad's two-finger scroll: `steps` notches at a
// canvas point, positive towards the user (the view's content moves up, as
// when dragged up), fractions from a touchpad. It scrolls the scroll view
// under the point by the rules of a drag on it: only when the view would
// take a touch that begins there (nothing that takes touches lies above it)
// and its content is taller than it, and never past the content's ends.
// Nothing happens while a touch holds the focus, or while the wheel is off
// (it is on in desktop builds). True when a view took it.
bool injectWheel(double x, double y, double steps);
void setWheelScrolling(bool on);
bool wheelScrolling();
// Canvas units one notch scrolls.
inline constexpr double kWheelStep = 60;

struct KeyEvent {
    std::string keyName;  // "escape", "back", or the key's name
    bool down = true;
};
// Key listeners are asked in the order they were added; true consumes the key.
int addKeyListener(std::function<bool(const KeyEvent&)> listener);
void removeKeyListener(int id);
bool injectKey(const std::string& keyName, bool down);

int addResizeListener(std::function<void()> listener);
void removeResizeListener(int id);
size_t resizeListenerCount();
void notifyResize();

// Application events ("applicationResume").
int addSystemListener(std::function<void(const std::string&)> listener);
void removeSystemListener(int id);
void injectSystemEvent(const std::string& type);

void resetInput();  // drops every listener and the focus (tests)

}  // namespace engine
