#include "platform/x11.h"

#include <QByteArray>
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
    xcb_atom_t activeWindow = XCB_ATOM_NONE;
    xcb_atom_t startupInfoBegin = XCB_ATOM_NONE;
    xcb_atom_t startupInfo = XCB_ATOM_NONE;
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
        const auto activeWindow = request("_NET_ACTIVE_WINDOW");
        const auto startupInfoBegin = request("_NET_STARTUP_INFO_BEGIN");
        const auto startupInfo = request("_NET_STARTUP_INFO");
        return Atoms{reply(state),        reply(skipTaskbar),      reply(supportingWmCheck),
                     reply(activeWindow), reply(startupInfoBegin), reply(startupInfo)};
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

xcb_window_t rootWindow(xcb_connection_t *c)
{
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    return screen ? screen->root : xcb_window_t{XCB_WINDOW_NONE};
}

// A launcher's startup id ends in "_TIME" and the time of the user's action.
xcb_timestamp_t timeOfStartup(const QByteArray &startupId)
{
    const qsizetype at = startupId.lastIndexOf("_TIME");
    constexpr xcb_timestamp_t now = XCB_CURRENT_TIME;
    if (at < 0)
        return now;
    bool ok = false;
    const uint time = startupId.mid(at + 5).toUInt(&ok);
    return ok ? xcb_timestamp_t(time) : now;
}

// Tells the launcher that the start it is showing as under way is over. A
// startup notification message goes to the root window in pieces of 20
// bytes: the first piece as _NET_STARTUP_INFO_BEGIN, the rest as
// _NET_STARTUP_INFO, the text ending in a zero byte.
void endStartupFeedback(xcb_connection_t *c, const Atoms &atom, xcb_window_t window,
                        const QByteArray &startupId)
{
    if (atom.startupInfoBegin == XCB_ATOM_NONE || atom.startupInfo == XCB_ATOM_NONE)
        return;
    QByteArray quoted = startupId;
    quoted.replace('\\', "\\\\").replace('"', "\\\"");
    const QByteArray message = "remove: ID=\"" + quoted + "\"" + QByteArray(1, '\0');
    constexpr qsizetype piece = 20;
    for (qsizetype at = 0; at < message.size(); at += piece) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 8;
        event.window = window;
        event.type = at == 0 ? atom.startupInfoBegin : atom.startupInfo;
        const QByteArray part = message.mid(at, piece);
        std::memcpy(event.data.data8, part.constData(), std::size_t(part.size()));
        xcb_send_event(c, 0, rootWindow(c), XCB_EVENT_MASK_PROPERTY_CHANGE,
                       reinterpret_cast<const char *>(&event));
    }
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

void activateAtUserRequest(QWidget *window, const QByteArray &startupId)
{
    xcb_connection_t *c = connection();
    if (!c)
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const Atoms &atom = atoms(c);
    if (atom.activeWindow != XCB_ATOM_NONE) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = id;
        event.type = atom.activeWindow;
        // Source 2: a pager or taskbar, which acts for the user. The
        // toolkit's own request says "an application", which a window
        // manager that prevents focus stealing may turn down while the user
        // works in another program.
        event.data.data32[0] = 2;
        event.data.data32[1] = timeOfStartup(startupId);
        event.data.data32[2] = XCB_WINDOW_NONE;
        xcb_send_event(c, 0, rootWindow(c),
                       XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char *>(&event));
    }
    if (!startupId.isEmpty())
        endStartupFeedback(c, atom, id, startupId);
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
