/*
 * Reports the size of a window's decorations on X11. The constructor looks up the property's atom
 * and installs an application-wide native event filter; the filter picks out changes of that
 * property on the watched window and queues a call that reads the new value and passes it to the
 * handler. Built without XCB, the same interface reports nothing.
 */
#include "app/framework/qt/FrameExtents.h"

#include <QGuiApplication>
#include <QWindow>

#ifdef TARVIK_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#endif

namespace tarvik {

#ifdef TARVIK_HAVE_XCB

namespace {

char const kExtentsName[] = "_NET_FRAME_EXTENTS";
// X sets this bit on events sent by another client: a property notification, type 28, then arrives
// as 156, and masking the bit gives 28 again.
constexpr std::uint8_t kSentEventBit = 0x80;

xcb_connection_t* Connection()
{
    // Null before the application object exists and on platforms other than X11, such as Wayland.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// XCB allocates replies with malloc and leaves them to the caller, hence free as the deleter.
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t ExtentsAtom(xcb_connection_t* connection)
{
    // The length leaves out the terminating zero: 18 characters of an array of 19. The 0 before it
    // asks the server to create the atom if it does not exist yet, so a window manager that starts
    // later uses the same one.
    auto const cookie = xcb_intern_atom(connection, 0, sizeof kExtentsName - 1, kExtentsName);
    ReplyPtr<xcb_intern_atom_reply_t> const reply(xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t { XCB_ATOM_NONE };
}

}

FrameExtentsWatcher::FrameExtentsWatcher(QWindow* window, Handler handler)
    : m_window(window)
    , m_handler(std::move(handler))
{
    if (auto* connection = Connection()) {
        m_atom = ExtentsAtom(connection);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
}

FrameExtentsWatcher::~FrameExtentsWatcher()
{
    // The application may already be gone at shutdown. Removing a filter that was not installed
    // does nothing.
    if (auto* application = QCoreApplication::instance())
        application->removeNativeEventFilter(this);
}

bool FrameExtentsWatcher::Available()
{
    return Connection() != nullptr;
}

std::optional<QMargins> FrameExtentsWatcher::Read() const
{
    auto* connection = Connection();
    // The pointer to the window clears itself when the window is destroyed.
    if (!connection || !m_window || m_atom == XCB_ATOM_NONE)
        return std::nullopt;
    // Offset and length count 32-bit units, so this asks for 4 values, 16 bytes. Waiting for the
    // reply takes a round trip to the server.
    auto const cookie = xcb_get_property(connection, 0, static_cast<xcb_window_t>(m_window->winId()), m_atom,
        XCB_ATOM_CARDINAL, 0, 4);
    ReplyPtr<xcb_get_property_reply_t> const reply(xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    // A property that is not set comes back with format 0 and is turned away here, as is one of
    // another size.
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 4 * sizeof(std::uint32_t))
        return std::nullopt;
    // QMargins takes left, top, right, bottom, so the middle values change places: 1, 2, 30, 4
    // becomes left 1, top 30, right 2, bottom 4.
    auto const* value = static_cast<std::uint32_t const*>(xcb_get_property_value(reply.get()));
    // Left, right, top, bottom.
    return QMargins(static_cast<int>(value[0]), static_cast<int>(value[2]), static_cast<int>(value[1]),
        static_cast<int>(value[3]));
}

bool FrameExtentsWatcher::nativeEventFilter(QByteArray const& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t" || !m_window || m_atom == XCB_ATOM_NONE)
        return false;
    auto const* event = static_cast<xcb_generic_event_t const*>(message);
    if ((event->response_type & ~kSentEventBit) != XCB_PROPERTY_NOTIFY)
        return false;
    auto const* change = reinterpret_cast<xcb_property_notify_event_t const*>(event);
    if (change->atom != m_atom || change->window != static_cast<xcb_window_t>(m_window->winId()))
        return false;
    // Not from inside Qt's event dispatch: the handler may resize the window.
    QMetaObject::invokeMethod(m_window, [this] {
        // Read when the queued call runs, so the handler gets the latest value, and is not called
        // if the property has been removed meanwhile.
        if (auto const extents = Read())
            m_handler(*extents);
    }, Qt::QueuedConnection);
    // False lets Qt handle the event as well.
    return false;
}

#else

FrameExtentsWatcher::FrameExtentsWatcher(QWindow* window, Handler handler)
    : m_window(window)
    , m_handler(std::move(handler))
{
}

FrameExtentsWatcher::~FrameExtentsWatcher() = default;

// Callers test this before making a watcher and otherwise take the decorations from Qt.
bool FrameExtentsWatcher::Available() { return false; }

std::optional<QMargins> FrameExtentsWatcher::Read() const { return std::nullopt; }

bool FrameExtentsWatcher::nativeEventFilter(QByteArray const&, void*, qintptr*) { return false; }

#endif

}
