#include "platform/x11.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace orvana::x11 {

namespace {

struct FreeDeleter
{
    void operator()(void *p) const { std::free(p); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeDeleter>;

xcb_connection_t *connection()
{
    auto *x11App = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11App ? x11App->connection() : nullptr;
}

// The atoms the hints below use. They are asked for together, the first time
// one is needed, so that the program waits for the server once for all of
// them; an atom keeps its number for as long as the server runs.
struct Atoms
{
    xcb_atom_t state = XCB_ATOM_NONE;
    xcb_atom_t skipTaskbar = XCB_ATOM_NONE;
    xcb_atom_t supportingWmCheck = XCB_ATOM_NONE;
};

const Atoms &atoms(xcb_connection_t *c)
{
    static const Atoms interned = [c] {
        const auto request = [c](const char *name) {
            return xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name);
        };
        const auto reply = [c](xcb_intern_atom_cookie_t cookie) {
            Reply<xcb_intern_atom_reply_t> answer(xcb_intern_atom_reply(c, cookie, nullptr));
            return answer ? answer->atom : xcb_atom_t{XCB_ATOM_NONE};
        };
        const auto state = request("_NET_WM_STATE");
        const auto skipTaskbar = request("_NET_WM_STATE_SKIP_TASKBAR");
        const auto supportingWmCheck = request("_NET_SUPPORTING_WM_CHECK");
        return Atoms{reply(state), reply(skipTaskbar), reply(supportingWmCheck)};
    }();
    return interned;
}

std::vector<xcb_atom_t> atomList(xcb_connection_t *c, xcb_window_t window, xcb_atom_t property)
{
    const auto cookie = xcb_get_property(c, 0, window, property, XCB_ATOM_ATOM, 0, 1024);
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(c, cookie, nullptr));
    if (!reply || reply->format != 32 || reply->type != XCB_ATOM_ATOM)
        return {};
    const auto *values = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / sizeof(xcb_atom_t)};
}

} // namespace

void setSkipTaskbar(QWidget *window)
{
    xcb_connection_t *c = connection();
    if (!c)
        return;
    const bool existed = window->testAttribute(Qt::WA_WState_Created);
    const auto id = static_cast<xcb_window_t>(window->winId());
    const Atoms &atom = atoms(c);
    if (atom.state == XCB_ATOM_NONE || atom.skipTaskbar == XCB_ATOM_NONE)
        return;

    // The toolkit adds its own states to this property when it maps the
    // window and keeps what it finds there, so ours go beside what is
    // present. A window made just now has no states yet, so it needs no
    // look first, which would wait for the server.
    if (!existed) {
        xcb_change_property(c, XCB_PROP_MODE_APPEND, id, atom.state, XCB_ATOM_ATOM, 32, 1,
                            &atom.skipTaskbar);
        xcb_flush(c);
        return;
    }
    std::vector<xcb_atom_t> states = atomList(c, id, atom.state);
    if (std::find(states.begin(), states.end(), atom.skipTaskbar) == states.end())
        states.push_back(atom.skipTaskbar);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, atom.state, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(states.size()), states.data());
    xcb_flush(c);
}

bool windowManagerRunning()
{
    xcb_connection_t *c = connection();
    if (!c)
        return false;
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!screen)
        return false;
    const xcb_atom_t check = atoms(c).supportingWmCheck;
    if (check == XCB_ATOM_NONE)
        return false;
    // A window manager names a window of its own on the root window, and the
    // window names itself. One that has ended without clearing the root's
    // property leaves it naming a window that is gone.
    const auto checkWindow = [&](xcb_window_t window) -> xcb_window_t {
        const auto cookie = xcb_get_property(c, 0, window, check, XCB_ATOM_WINDOW, 0, 1);
        Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(c, cookie, nullptr));
        if (!reply || reply->type != XCB_ATOM_WINDOW ||
            xcb_get_property_value_length(reply.get()) < int(sizeof(xcb_window_t)))
            return XCB_WINDOW_NONE;
        return *static_cast<const xcb_window_t *>(xcb_get_property_value(reply.get()));
    };
    const xcb_window_t named = checkWindow(screen->root);
    return named != XCB_WINDOW_NONE && checkWindow(named) == named;
}

} // namespace orvana::x11
