#include "app/framework/qt/FrameWindow.h"

#include "app/framework/qt/Application.h"
#include "app/framework/DocTemplate.h"
#include "app/framework/Document.h"
#include "app/framework/qt/View.h"
#include "res/Resource.h"
#include "res/Resources.h"
#include "res/Translated.h"

#include "scene/Layout.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace tarvik {

namespace {

QString ToQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Sizes within this of a whole number of units are that number: ratios are floating point.
constexpr qreal kWholeUnitTolerance = 1.0 / 1024;

Qt::WindowFlags WindowFlagsOf(std::uint32_t style)
{
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint;
    if ((style & kStyleCaption) == kStyleCaption)
        flags |= Qt::WindowTitleHint;
    // A frame can always be closed from the keyboard (Alt+F4). Window managers on X11 honour the
    // key only for windows whose hints allow closing, and Qt allows it with the close button: so
    // the close button comes with every frame, where the window manager shows one at all.
    flags |= Qt::WindowCloseButtonHint;
    // The other buttons of the caption come with the system menu only.
    if (style & kStyleSysMenu) {
        flags |= Qt::WindowSystemMenuHint;
        if (style & kStyleMinimizeBox)
            flags |= Qt::WindowMinimizeButtonHint;
        if (style & kStyleMaximizeBox)
            flags |= Qt::WindowMaximizeButtonHint;
    }
    return flags;
}

// The largest scale up to the screen's at which a frame whose far corner lies `units` from the
// screen's origin ends within `pixels` (device pixels) of it.
double ScaleFitting(double scale, QSize units, QSize pixels)
{
    double fitting = ClampScale(scale);
    if (units.width() > 0 && pixels.width() > 0)
        fitting = std::min(fitting, static_cast<double>(pixels.width()) / units.width());
    if (units.height() > 0 && pixels.height() > 0)
        fitting = std::min(fitting, static_cast<double>(pixels.height()) / units.height());
    // round(s x) may round up: step down to a scale whose far corner lies inside.
    while (fitting > 1.0 && (DeviceOf(units.width(), fitting) > pixels.width() || DeviceOf(units.height(), fitting) > pixels.height()))
        fitting = std::nextafter(fitting, 0.0);
    return ClampScale(fitting);
}

}

FrameWindow::FrameWindow()
{
    // Alt+F4 closes the frame also where no window manager binds it.
    auto* close = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), this);
    close->setContext(Qt::WindowShortcut);
    QObject::connect(close, &QShortcut::activated, this, [this] { this->close(); });
}

bool FrameWindow::PreCreateWindow(CreateStruct& cs)
{
    if (cs.style & kStyleAddToTitle)
        cs.style |= kStylePrefixTitle;
    return true;
}

bool FrameWindow::LoadFrame(int resourceId)
{
    m_cs = CreateStruct {};
    m_cs.cx = 1000;
    m_cs.cy = 240;
    if (!PreCreateWindow(m_cs))
        return false;
    setWindowIcon(QtApplication::LoadIcon(resourceId));
    setWindowFlags(WindowFlagsOf(m_cs.style));
    setWindowTitle(QString::fromStdString(m_cs.name));
    // The frame keeps its size in the scene's units, as large as the scene at the screen's scale,
    // unless that would not fit on the screen: then at the largest scale that does.
    qreal const ratio = devicePixelRatioF();
    QRect const available = screen()->availableGeometry();
    QSize const room(static_cast<int>(std::floor((available.x() + available.width()) * ratio + kWholeUnitTolerance)),
        static_cast<int>(std::floor((available.y() + available.height()) * ratio + kWholeUnitTolerance)));
    m_scale = ScaleFitting(SceneScaleFor(ratio), QSize(m_cs.x + m_cs.cx, m_cs.y + m_cs.cy), room);
    if (m_view)
        m_view->LimitScale(m_scale);
    move(UnitsOfCorner());
    resize(UnitsOfSize());
    if (!(m_cs.style & kStyleThickFrame))
        setFixedSize(UnitsOfSize());
    BuildMenu();
    BuildAccelerators();
    UpdateMenus();
    return true;
}

void FrameWindow::SetActiveView(View* view)
{
    m_view = view;
    if (m_view)
        m_view->LimitScale(m_scale);
    setCentralWidget(view);
}

void FrameWindow::OnUpdateFrameTitle()
{
    if (!(m_cs.style & kStyleAddToTitle))
        return;
    auto* app = Application::Instance();
    QString const appTitle = QString::fromStdString(app->AppTitle());
    auto* document = app->GetDocTemplate() ? app->GetDocTemplate()->GetDocument() : nullptr;
    if (!document || document->Title().empty()) {
        setWindowTitle(appTitle);
        return;
    }
    // Qt reads "[*]" in a title as the place of the modified mark; "[*][*]" shows it as it is.
    QString const documentTitle = QString::fromStdString(document->Title()).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    if (m_cs.style & kStylePrefixTitle)
        setWindowTitle(documentTitle + QStringLiteral(" - ") + appTitle);
    else
        setWindowTitle(appTitle + QStringLiteral(" - ") + documentTitle);
}

std::vector<CommandTarget*> FrameWindow::Route() const
{
    std::vector<CommandTarget*> route;
    if (m_view) {
        route.push_back(m_view);
        if (m_view->GetDocument())
            route.push_back(m_view->GetDocument());
    }
    route.push_back(const_cast<FrameWindow*>(this));
    route.push_back(Application::Instance());
    return route;
}

std::optional<bool> FrameWindow::IsEnabledOnRoute(int id) const
{
    for (auto* target : Route()) {
        if (auto enabled = target->IsEnabled(id))
            return enabled;
    }
    return std::nullopt;
}

void FrameWindow::RouteCommand(int id)
{
    for (auto* target : Route()) {
        if (target->OnCmdMsg(id))
            return;
    }
}

QAction* FrameWindow::FindAction(int id) const
{
    for (auto* action : m_actions) {
        if (action->data().toInt() == id)
            return action;
    }
    return nullptr;
}

// A menu item's text names its key after a tab ("新建(&N)\tCtrl+N"). Qt shows the key from the
// action's shortcut in the same column, and screen readers then hear the name without the key,
// which they are told apart. The frame's accelerators carry out the keys; the item's own shortcut
// works only inside its open menu, so no key runs twice.
void FrameWindow::SetItemText(QAction& action, QString text)
{
    qsizetype const tab = text.indexOf(QLatin1Char('\t'));
    if (tab >= 0) {
        action.setShortcut(QKeySequence(text.mid(tab + 1)));
        action.setShortcutContext(Qt::WidgetShortcut);
        text.truncate(tab);
    }
    action.setText(text);
}

void FrameWindow::BuildMenu()
{
    for (auto const& popup : res::MainMenu()) {
        QMenu* menu = menuBar()->addMenu(res::Translated(res::kMenuContext, popup.text));
        for (auto const& item : popup.items) {
            if (item.id == 0) {
                menu->addSeparator();
                continue;
            }
            QAction* action = menu->addAction(QString());
            SetItemText(*action, res::Translated(res::kMenuContext, item.text));
            action->setData(item.id);
            action->setEnabled(!item.greyed);
            int const id = item.id;
            QObject::connect(action, &QAction::triggered, this, [this, id] { RouteCommand(id); });
            m_actions.push_back(action);
            if (item.id == ID_FILE_MRU_FILE1) {
                // The place holder stands while the list is empty; the entries take its place.
                m_recentPlaceholder = action;
                action->disconnect(this);
                auto const& recent = Application::Instance()->RecentFiles();
                for (int index = 0; index < recent.Capacity(); ++index) {
                    auto* entry = new QAction(menu);
                    entry->setData(ID_FILE_MRU_FILE1 + index);
                    entry->setVisible(false);
                    int const entryId = ID_FILE_MRU_FILE1 + index;
                    QObject::connect(entry, &QAction::triggered, this, [this, entryId] { RouteCommand(entryId); });
                    menu->addAction(entry);
                    m_recentActions.push_back(entry);
                }
            }
        }
        QObject::connect(menu, &QMenu::aboutToShow, this, [this] { UpdateMenus(); });
    }
}

void FrameWindow::BuildAccelerators()
{
    for (auto const& accelerator : res::MainAccelerators()) {
        auto* shortcut = new QShortcut(QKeySequence(ToQString(accelerator.key)), this);
        shortcut->setContext(Qt::WindowShortcut);
        int const id = accelerator.command;
        QObject::connect(shortcut, &QShortcut::activated, this, [this, id] { RouteCommand(id); });
    }
}

void FrameWindow::UpdateMenus()
{
    for (auto* action : m_actions) {
        if (action != m_recentPlaceholder)
            action->setEnabled(IsEnabledOnRoute(action->data().toInt()).value_or(false));
    }
    UpdateRecentFileMenu();
}

void FrameWindow::UpdateRecentFileMenu()
{
    if (!m_recentPlaceholder)
        return;
    auto const& recent = Application::Instance()->RecentFiles();
    m_recentPlaceholder->setVisible(recent.IsEmpty());
    m_recentPlaceholder->setEnabled(false);
    for (int index = 0; index < static_cast<int>(m_recentActions.size()); ++index) {
        QAction* entry = m_recentActions[static_cast<std::size_t>(index)];
        bool const used = index < recent.Count();
        entry->setVisible(used);
        entry->setText(used ? QString::fromStdString(recent.MenuText(index)) : QString());
        entry->setEnabled(used);
    }
}

void FrameWindow::closeEvent(QCloseEvent* event)
{
    // The document never holds changes, so nothing asks to save.
    event->accept();
}

// Runs before the window is mapped: from here on no report of the decorations is missed.
void FrameWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    // Qt gives every window that may be closed the window menu as well; a frame without the system
    // menu style keeps only the close function. The native window has its flags by now and is
    // not yet on screen.
    if (auto* window = windowHandle(); window && !(m_cs.style & kStyleSysMenu))
        window->setFlags(window->flags() & ~Qt::WindowSystemMenuHint);
    if (FrameExtentsWatcher::Available() && windowHandle()) {
        // X11: the window manager reports its decorations when it has framed the window, which
        // may be long after this; without a window manager they never come and none are needed.
        m_extents = std::make_unique<FrameExtentsWatcher>(windowHandle(), [this](QMargins extents) {
            FitFrameGeometry(extents);
        });
        if (auto const extents = m_extents->Read())
            FitFrameGeometry(*extents);
        return;
    }
    // Elsewhere Qt knows the decorations once the window is on screen.
    QTimer::singleShot(0, this, [this] {
        QRect const outer = frameGeometry(), inner = geometry();
        QMargins const units(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom());
        FitFrameGeometry(units * devicePixelRatioF());
    });
}

void FrameWindow::FitFrameGeometry(QMargins decorations)
{
    if (m_fitted || decorations.isNull())
        return;
    m_fitted = true;
    // Decorations come in device pixels, which at a ratio above 1 need not make whole units, while
    // Qt sizes windows in whole units: the window then gets the largest size whose outer frame
    // stays within the created one (one pixel short of it at ratio 2 beside decorations of an odd
    // number of pixels).
    qreal const ratio = devicePixelRatioF();
    QSizeF const inner = QSizeF(DeviceOf(m_cs.cx, m_scale), DeviceOf(m_cs.cy, m_scale)) - QSizeF(decorations.left() + decorations.right(),
        decorations.top() + decorations.bottom());
    resize(static_cast<int>(std::floor(inner.width() / ratio + kWholeUnitTolerance)),
        static_cast<int>(std::floor(inner.height() / ratio + kWholeUnitTolerance)));
    // Placed by its outer corner, which the window manager keeps where asked: moving the widget
    // would place it by Qt's idea of the decorations, which may not yet have caught up.
    if (auto* window = windowHandle())
        window->setFramePosition(UnitsOfCorner());
    else
        move(UnitsOfCorner());
}

QPoint FrameWindow::UnitsOfCorner() const
{
    qreal const ratio = devicePixelRatioF();
    return QPoint(qRound(DeviceOf(m_cs.x, m_scale) / ratio), qRound(DeviceOf(m_cs.y, m_scale) / ratio));
}

QSize FrameWindow::UnitsOfSize() const
{
    // Never larger than the created size: the frame must stay within the screen.
    qreal const ratio = devicePixelRatioF();
    return QSize(static_cast<int>(std::floor(DeviceOf(m_cs.cx, m_scale) / ratio + kWholeUnitTolerance)),
        static_cast<int>(std::floor(DeviceOf(m_cs.cy, m_scale) / ratio + kWholeUnitTolerance)));
}

}
