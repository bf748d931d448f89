#include "app/framework/FrameWindow.h"

#include "app/framework/Application.h"
#include "app/framework/DocTemplate.h"
#include "app/framework/Document.h"
#include "app/framework/View.h"
#include "res/Resource.h"
#include "res/Resources.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QShortcut>
#include <QTimer>

namespace tarvik {

namespace {

QString ToQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

Qt::WindowFlags WindowFlagsOf(std::uint32_t style)
{
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint;
    if ((style & kStyleCaption) == kStyleCaption)
        flags |= Qt::WindowTitleHint;
    // The buttons of the caption come with the system menu only.
    if (style & kStyleSysMenu) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (style & kStyleMinimizeBox)
            flags |= Qt::WindowMinimizeButtonHint;
        if (style & kStyleMaximizeBox)
            flags |= Qt::WindowMaximizeButtonHint;
    }
    return flags;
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
    setWindowIcon(Application::LoadIcon(resourceId));
    setWindowFlags(WindowFlagsOf(m_cs.style));
    setWindowTitle(m_cs.name);
    move(m_cs.x, m_cs.y);
    resize(m_cs.cx, m_cs.cy);
    if (!(m_cs.style & kStyleThickFrame))
        setFixedSize(m_cs.cx, m_cs.cy);
    BuildMenu();
    BuildAccelerators();
    UpdateMenus();
    return true;
}

void FrameWindow::SetActiveView(View* view)
{
    m_view = view;
    setCentralWidget(view);
}

void FrameWindow::OnUpdateFrameTitle()
{
    if (!(m_cs.style & kStyleAddToTitle))
        return;
    auto* app = Application::Instance();
    QString const appTitle = app->AppTitle();
    auto* document = app->GetDocTemplate() ? app->GetDocTemplate()->GetDocument() : nullptr;
    if (!document || document->Title().isEmpty()) {
        setWindowTitle(appTitle);
        return;
    }
    if (m_cs.style & kStylePrefixTitle)
        setWindowTitle(document->Title() + QStringLiteral(" - ") + appTitle);
    else
        setWindowTitle(appTitle + QStringLiteral(" - ") + document->Title());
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

void FrameWindow::BuildMenu()
{
    for (auto const& popup : res::MainMenu()) {
        QMenu* menu = menuBar()->addMenu(ToQString(popup.text));
        for (auto const& item : popup.items) {
            if (item.id == 0) {
                menu->addSeparator();
                continue;
            }
            QAction* action = menu->addAction(ToQString(item.text));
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
        entry->setText(used ? recent.MenuText(index) : QString());
        entry->setEnabled(used);
    }
}

void FrameWindow::closeEvent(QCloseEvent* event)
{
    // The document never holds changes, so nothing asks to save.
    event->accept();
}

void FrameWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_fitted) {
        m_fitted = true;
        QTimer::singleShot(0, this, [this] { FitFrameGeometry(); });
    }
}

void FrameWindow::FitFrameGeometry()
{
    QSize const decorations = frameGeometry().size() - size();
    if (decorations == QSize(0, 0))
        return;
    resize(m_cs.cx - decorations.width(), m_cs.cy - decorations.height());
    move(m_cs.x, m_cs.y);
}

}
