#pragma once

#include "app/framework/View.h"

#include <QBasicTimer>
#include <QEvent>
#include <QFrame>

#include <map>

namespace tarvik {

// A view's window on Qt: a QFrame with a sunken two-pixel edge whose contents show the view's
// client image, one image pixel to one device pixel, at the screen's scale (its device pixel ratio,
// whole or not) or at the lower limit the frame sets. At the screen's own scale the client's units
// are the desktop's (Qt's device-independent pixels). Pointer positions come back in the unit
// whose device pixels they lie in.
class ViewWidget : public QFrame, public ViewPeer {
public:
    static constexpr int kEdgeWidth = 2;

    explicit ViewWidget(View& view);

    std::pair<int, int> ClientUnits() const override;
    Screen ScreenShown() const override;
    void Repaint(Refresh refresh) override;
    void StartTimer(int id, int milliseconds) override;
    void NotifyDescriptionChanged() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // The device pixel under the pointer, from the client image's corner.
    QPoint DevicePixel(QMouseEvent const* event) const;
    // The pointer to the view, for the left button or a move.
    void DeliverMouse(QMouseEvent const* event, Pointer pointer) const;

    // The last mouse event of the top-level window as it came, before Qt rounded its position to
    // whole units for the widgets: between units at a ratio above 1.
    struct WindowPointer {
        QEvent::Type type { QEvent::None };
        quint64 timestamp { 0 };
        QPointF position;
    };

    WindowPointer m_windowPointer {};
    // By the view's ids; each restarts when started again.
    std::map<int, QBasicTimer> m_timers;
};

// The Qt window of `view`, for the platform's own code and the tests that drive it; null for none.
ViewWidget* WidgetOf(View* view);

}
