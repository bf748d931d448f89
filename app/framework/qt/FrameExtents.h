#pragma once

#include <QAbstractNativeEventFilter>
#include <QMargins>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <optional>

class QWindow;

namespace tarvik {

// The decorations a window manager puts around a top-level window, as it reports them in the
// window's _NET_FRAME_EXTENTS property, in device pixels. Window managers set the property some time after the
// window is mapped; until then Qt knows no frame either. Only X11 has it: elsewhere Available()
// is false and nothing is ever reported.
class FrameExtentsWatcher : public QAbstractNativeEventFilter {
public:
    using Handler = std::function<void(QMargins)>;

    // Watches `window` (which must have its native window) from now on; `handler` runs from the
    // event loop each time the property changes.
    FrameExtentsWatcher(QWindow* window, Handler handler);
    ~FrameExtentsWatcher() override;

    static bool Available();
    // What the property holds now; nothing while the window manager has not set it.
    std::optional<QMargins> Read() const;

    bool nativeEventFilter(QByteArray const& eventType, void* message, qintptr* result) override;

private:
    QPointer<QWindow> m_window;
    Handler m_handler;
    std::uint32_t m_atom { 0 };
};

}
