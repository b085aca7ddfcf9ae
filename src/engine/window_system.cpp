/*
 * Talks to the X server directly to read or set a window's size when no window manager is running.
 * Both public functions take the same path: x11Window() gets the display and window id from SDL
 * and makes sure the X calls are bound, windowManagerRuns() must then say no, and only after that
 * is the server asked. A check that fails gives false, with the window and the caller's values
 * left alone. Builds without SDL's X11 driver get versions that just return false.
 */
#include "engine/window_system.h"

#include <SDL_syswm.h>

#include <type_traits>

namespace engine {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

// The few X calls needed, from the X library SDL has loaded already; the
// game does not link it.
struct XCalls {
    bool loaded = false;
    Status (*getWindowAttributes)(Display*, Window, XWindowAttributes*) = nullptr;
    int (*moveResizeWindow)(Display*, Window, int, int, unsigned, unsigned) = nullptr;
    int (*sync)(Display*, Bool) = nullptr;
    Atom (*internAtom)(Display*, const char*, Bool) = nullptr;
    int (*getWindowProperty)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*,
                             unsigned long*, unsigned char**) = nullptr;
    int (*freeData)(void*) = nullptr;
    Window (*defaultRootWindow)(Display*) = nullptr;
};

const XCalls& x() {
    static XCalls calls = [] {
        XCalls c;
        void* lib = SDL_LoadObject("libX11.so.6");
        if (!lib) return c;
        auto take = [lib](auto& f, const char* name) {
            // f refers to the pointer field itself, so the reference is stripped to get the type
            // to cast to.
            f = reinterpret_cast<std::remove_reference_t<decltype(f)>>(SDL_LoadFunction(lib, name));
            return f != nullptr;
        };
        c.loaded = take(c.getWindowAttributes, "XGetWindowAttributes") &&
                   take(c.moveResizeWindow, "XMoveResizeWindow") && take(c.sync, "XSync") &&
                   take(c.internAtom, "XInternAtom") && take(c.getWindowProperty, "XGetWindowProperty") &&
                   take(c.freeData, "XFree") && take(c.defaultRootWindow, "XDefaultRootWindow");
        return c;
    }();
    return calls;
}

bool x11Window(SDL_Window* window, Display*& display, Window& xwindow) {
    if (!window) return false;
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo needs the version filled in before the call, to know which layout of
    // info the caller was built with.
    SDL_VERSION(&info.version);
    // x() is asked last, so the X library is not opened for a window of another system such as
    // Wayland.
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || !x().loaded) return false;
    display = info.info.x11.display;
    xwindow = info.info.x11.window;
    return display != nullptr;
}

// A window manager that follows the desktop rules names its own window on
// the root window.
bool windowManagerRuns(Display* display) {
    const XCalls& c = x();
    Atom check = c.internAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // The call also returns Success when the property is absent, with type None and count 0, so
    // type and count decide.
    bool found = c.getWindowProperty(display, c.defaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                     &format, &count, &after, &data) == Success &&
                 type == XA_WINDOW && count == 1;
    if (data) c.freeData(data);
    return found;
}

}  // namespace

bool unmanagedWindowSize(SDL_Window* window, int& w, int& h) {
    Display* display = nullptr;
    Window xwindow = 0;
    if (!x11Window(window, display, xwindow) || windowManagerRuns(display)) return false;
    XWindowAttributes a;
    if (!x().getWindowAttributes(display, xwindow, &a) || a.width <= 0 || a.height <= 0) return false;
    w = a.width;
    h = a.height;
    return true;
}

bool placeUnmanagedWindow(SDL_Window* window, const SDL_Rect& place) {
    Display* display = nullptr;
    Window xwindow = 0;
    if (!x11Window(window, display, xwindow) || windowManagerRuns(display)) return false;
    x().moveResizeWindow(display, xwindow, place.x, place.y, static_cast<unsigned>(place.w),
                         static_cast<unsigned>(place.h));
    // Waits until the server has handled the request, so a size asked for next already reflects
    // it; False keeps the queued events for SDL.
    x().sync(display, False);
    return true;
}

#else

bool unmanagedWindowSize(SDL_Window*, int&, int&) { return false; }
bool placeUnmanagedWindow(SDL_Window*, const SDL_Rect&) { return false; }

#endif

}  // namespace engine
