#pragma once

#include "app/framework/CommandTarget.h"
#include "app/framework/Input.h"
#include "scene/ClientArea.h"
#include "scene/Layout.h"

#include <QEvent>
#include <QFrame>

#include <map>
#include <optional>
#include <string_view>

namespace tarvik {

class Document;

// The scene's scale for a device pixel ratio: the ratio itself, whole or not (one within a
// rounding error of a whole number is that number).
double SceneScaleFor(qreal devicePixelRatio);

// The view base: a child window with a sunken two-pixel edge whose client pixels are an image
// kept between paints. A repaint asked for with erase clears it to white and draws it anew;
// any change of size does the same. Only the left button is reported, only inside the client
// area, and the second press of a double click as a double click of its own. It takes the keyboard focus from Tab
// and from a click, and hands its keys and focus changes to the handlers below.
// The image is drawn at the screen's scale (its device pixel ratio, whole or not) or at a lower
// limit that its frame sets to fit a small screen, and shown one image pixel to one device pixel
// either way. Client coordinates are the scene's units at that scale: at the screen's own scale
// they are the desktop's units (Qt's device-independent pixels). Pointer positions come back in
// the unit whose device pixels they lie in.
class View : public QFrame, public CommandTarget {
public:
    static constexpr int kEdgeWidth = 2;

    explicit View(QWidget* parent = nullptr);

    Document* GetDocument() const { return m_document; }
    void SetDocument(Document* document) { m_document = document; }

    // Runs once the view is part of its frame, before the frame is shown. False stops the frame.
    virtual bool OnCreate();
    // The document changed (New, Open): repaint everything.
    virtual void OnUpdate() { Invalidate(true); }

    ClientArea& Client() { return m_client; }
    QRect ClientRect() const { return QRect(0, 0, m_client.Width(), m_client.Height()); }

    // The scene is drawn at no more than `scale`, however fine the screen: a frame that would not
    // fit on its screen at the screen's scale is made smaller, and the scene with it.
    void LimitScale(double scale);

    // The next paint draws the whole client area, cleared to white first when `erase` is set.
    void Invalidate(bool erase);
    // Shows what was drawn onto the client image outside a paint.
    void ShowClient() { update(contentsRect()); }

    void SetTimer(int id, int milliseconds);

    // A modal box owned by the view, one OK button, through the application's prompts. UTF-8.
    void ShowMessage(std::string_view text, std::string_view caption);
    // Tells screen readers that the view's description (what it shows, in words) changed.
    void NotifyDescriptionChanged();

protected:
    virtual void OnDraw() = 0;
    virtual void OnLButtonDown(Point) {}
    virtual void OnMouseMove(Point) {}
    virtual void OnLButtonUp(Point) {}
    // The second press of a double click, which comes instead of a press.
    virtual void OnLButtonDblClk(Point) {}
    virtual void OnTimer(int) {}
    // A key while the view has the focus (Tab and Shift+Tab excepted): true when it was used.
    virtual bool OnKeyDown(KeyPress const&) { return false; }
    // Tab (`forward`) or Shift+Tab inside the view: true keeps the focus here, false passes it on.
    virtual bool OnTabKey(bool) { return false; }
    virtual void OnSetFocus(FocusCause) {}
    // `forGood`: the focus went to another control, not for a while to a menu, a box or another window.
    virtual void OnKillFocus(bool /*forGood*/) {}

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
    // The point in client coordinates, or nothing when it lies outside the client area.
    std::optional<QPoint> ClientPoint(QMouseEvent const* event) const;
    // Follows the screen's device pixel ratio; a new scale needs a full repaint.
    void FollowScreenScale();
    // Sizes the client area to the units whose device pixels fit in the view's contents.
    void FitClient();
    // The client image as the screen shows it, at its device pixel ratio.
    QImage ShownImage() const;

    // The last mouse event of the top-level window as it came, before Qt rounded its position to
    // whole units for the widgets: between units at a ratio above 1.
    struct WindowPointer {
        QEvent::Type type { QEvent::None };
        quint64 timestamp { 0 };
        QPointF position;
    };

    Document* m_document { nullptr };
    ClientArea m_client;
    WindowPointer m_windowPointer {};
    double m_scaleLimit { kMaxScale };
    bool m_drawPending { true };
    bool m_erasePending { true };
    std::map<int, int> m_timerIds;
};

}
