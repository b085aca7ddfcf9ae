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
