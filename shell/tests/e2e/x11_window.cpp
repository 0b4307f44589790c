// A small X11 client for the window tests, standing in for a window manager's side:
//   x11_window find <title> <seconds>  waits for a top-level window with that title and prints
//                                      "<id> <width> <height> <min width> <min height>"
//   x11_window close <id>              sends WM_PROTOCOLS / WM_DELETE_WINDOW, as a window
//                                      manager does when the user closes the window
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>

namespace {

// Windows of other programs come and go between listing them and asking for their properties;
// such a request then fails with BadWindow, whose default handler would end this program. The
// failed request answers nothing, and the window counts as not found.
int ignore_x_error(Display*, XErrorEvent*) {
    return 0;
}

std::optional<std::string> title_of(Display* display, Window window) {
    Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom net_name = XInternAtom(display, "_NET_WM_NAME", False);
    Atom type;
    int format;
    unsigned long count, rest;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, net_name, 0, 1024, False, utf8, &type, &format, &count,
                           &rest, &data) == Success &&
        data != nullptr) {
        std::string title(reinterpret_cast<char*>(data), count);
        XFree(data);
        return title;
    }
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name != nullptr) {
        std::string title(name);
        XFree(name);
        return title;
    }
    return std::nullopt;
}

std::optional<Window> find_window(Display* display, const std::string& title) {
    Window root_return, parent;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root_return, &parent, &children,
                    &count)) {
        return std::nullopt;
    }
    std::optional<Window> found;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, children[i], &attributes))
            continue;
        if (attributes.map_state != IsViewable)
            continue;
        if (title_of(display, children[i]) == title)
            found = children[i];
    }
    if (children != nullptr)
        XFree(children);
    return found;
}

int find(Display* display, const std::string& title, int seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        XWindowAttributes attributes{};
        if (auto window = find_window(display, title);
            window && XGetWindowAttributes(display, *window, &attributes)) {
            XSizeHints hints{};
            long supplied = 0;
            int min_width = 0, min_height = 0;
            if (XGetWMNormalHints(display, *window, &hints, &supplied) &&
                (hints.flags & PMinSize)) {
                min_width = hints.min_width;
                min_height = hints.min_height;
            }
            std::printf("0x%lx %d %d %d %d\n", *window, attributes.width, attributes.height,
                        min_width, min_height);
            return 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::fprintf(stderr, "no window titled \"%s\" within %d s\n", title.c_str(), seconds);
    return 1;
}

int close(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    if (!XSendEvent(display, window, False, NoEventMask, &event))
        return 1;
    XSync(display, False);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "cannot open display\n");
        return 2;
    }
    XSetErrorHandler(ignore_x_error);
    int rc = 2;
    if (argc == 4 && std::strcmp(argv[1], "find") == 0) {
        rc = find(display, argv[2], std::atoi(argv[3]));
    } else if (argc == 3 && std::strcmp(argv[1], "close") == 0) {
        rc = close(display, static_cast<Window>(std::strtoul(argv[2], nullptr, 0)));
    } else {
        std::fprintf(stderr, "usage: x11_window find <title> <seconds> | close <id>\n");
    }
    XCloseDisplay(display);
    return rc;
}
