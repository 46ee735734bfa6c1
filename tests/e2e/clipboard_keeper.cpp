// A tiny clipboard manager for the end-to-end test, as desktops run one: it
// owns the CLIPBOARD_MANAGER selection, and when a program that owns the
// clipboard is about to end and asks it to SAVE_TARGETS, it reads the
// clipboard's image/png, takes the clipboard over and serves that image to
// whoever asks afterwards (xclip, in the test).
//
//   clipboard_keeper      prints "ready" once it manages the clipboard, then
//                         runs until killed; each step goes to stderr.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

Display* dpy;
Window win;
Atom CLIPBOARD, CLIPBOARD_MANAGER, SAVE_TARGETS, TARGETS, INCR, PNG, KEPT;
std::vector<unsigned char> kept; // the image taken over, empty when none
bool owning = false;

void log(const char* what, long n = -1)
{
    if (n >= 0)
        std::fprintf(stderr, "clipboard_keeper: %s %ld\n", what, n);
    else
        std::fprintf(stderr, "clipboard_keeper: %s\n", what);
}

// Waits for an event of the given type on our window, up to a deadline.
bool waitFor(int type, XEvent& ev, int milliseconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (XCheckTypedWindowEvent(dpy, win, type, &ev))
            return true;
        struct timespec pause = {0, 2000000};
        nanosleep(&pause, nullptr);
    }
    return false;
}

// Reads and deletes a property of our window; INCR transfers are followed to
// their end.
bool takeProperty(Atom property, std::vector<unsigned char>& out)
{
    Atom type;
    int format;
    unsigned long items, after;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(dpy, win, property, 0, LONG_MAX / 4, True, AnyPropertyType, &type, &format, &items,
                           &after, &data)
        != Success)
        return false;
    if (type != INCR) {
        out.assign(data, data + items * (format / 8));
        XFree(data);
        return type != None;
    }
    XFree(data);
    out.clear();
    for (;;) { // each new value is one chunk; an empty one ends the transfer
        XEvent ev;
        do {
            if (!waitFor(PropertyNotify, ev, 3000))
                return false;
        } while (ev.xproperty.atom != property || ev.xproperty.state != PropertyNewValue);
        if (XGetWindowProperty(dpy, win, property, 0, LONG_MAX / 4, True, AnyPropertyType, &type, &format, &items,
                               &after, &data)
            != Success)
            return false;
        const std::size_t n = items * (format / 8);
        out.insert(out.end(), data, data + n);
        XFree(data);
        if (n == 0)
            return true;
    }
}

void notify(const XSelectionRequestEvent& req, Atom property)
{
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = req.requestor;
    reply.xselection.selection = req.selection;
    reply.xselection.target = req.target;
    reply.xselection.property = property;
    reply.xselection.time = req.time;
    XSendEvent(dpy, req.requestor, False, NoEventMask, &reply);
    XFlush(dpy);
}

// The ending program asks us to keep its clipboard: fetch the image, own the
// clipboard, then tell the program it may go.
void save(const XSelectionRequestEvent& req)
{
    XConvertSelection(dpy, CLIPBOARD, PNG, KEPT, win, req.time);
    XFlush(dpy);
    XEvent ev;
    std::vector<unsigned char> image;
    if (waitFor(SelectionNotify, ev, 3000) && ev.xselection.property != None && takeProperty(KEPT, image)
        && !image.empty()) {
        kept = std::move(image);
        XSetSelectionOwner(dpy, CLIPBOARD, win, CurrentTime);
        owning = XGetSelectionOwner(dpy, CLIPBOARD) == win;
        log("kept image/png bytes:", long(kept.size()));
    } else {
        log("the clipboard had no image/png to keep");
    }
    notify(req, req.property != None ? req.property : req.target);
}

void serve(const XSelectionRequestEvent& req)
{
    const Atom property = req.property != None ? req.property : req.target;
    if (req.target == TARGETS) {
        const Atom targets[] = {TARGETS, PNG};
        XChangeProperty(dpy, req.requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(targets), 2);
        notify(req, property);
    } else if (req.target == PNG && !kept.empty()) {
        XChangeProperty(dpy, req.requestor, property, PNG, 8, PropModeReplace, kept.data(), int(kept.size()));
        notify(req, property);
        log("served image/png bytes:", long(kept.size()));
    } else {
        notify(req, None);
    }
}

} // namespace

int main()
{
    dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        log("cannot open the display");
        return 1;
    }
    win = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(dpy, win, PropertyChangeMask);
    CLIPBOARD = XInternAtom(dpy, "CLIPBOARD", False);
    CLIPBOARD_MANAGER = XInternAtom(dpy, "CLIPBOARD_MANAGER", False);
    SAVE_TARGETS = XInternAtom(dpy, "SAVE_TARGETS", False);
    TARGETS = XInternAtom(dpy, "TARGETS", False);
    INCR = XInternAtom(dpy, "INCR", False);
    PNG = XInternAtom(dpy, "image/png", False);
    KEPT = XInternAtom(dpy, "KESTRAVO_KEPT", False);

    XSetSelectionOwner(dpy, CLIPBOARD_MANAGER, win, CurrentTime);
    if (XGetSelectionOwner(dpy, CLIPBOARD_MANAGER) != win) {
        log("another clipboard manager runs");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);

    for (;;) {
        XEvent ev;
        XNextEvent(dpy, &ev);
        if (ev.type == SelectionRequest) {
            const XSelectionRequestEvent& req = ev.xselectionrequest;
            if (req.selection == CLIPBOARD_MANAGER && req.target == SAVE_TARGETS)
                save(req);
            else if (req.selection == CLIPBOARD && owning)
                serve(req);
            else
                notify(req, None);
        } else if (ev.type == SelectionClear && ev.xselectionclear.selection == CLIPBOARD) {
            owning = false;
            kept.clear();
        }
    }
}
