#include "app/qt/ViewAccessible.h"

#include "app/Accessibility.h"
#include "app/TarvikView.h"
#include "app/framework/qt/ViewWidget.h"

#include <QCoreApplication>

namespace tarvik {

namespace {

// The design's button words name the actions.
QString const kGo = QStringLiteral("Go");
QString const kStop = QStringLiteral("Stop");
QString const kPlus = QStringLiteral("+");
QString const kMinus = QStringLiteral("-");

QString Tr(char const* source)
{
    return QCoreApplication::translate("ViewAccessible", source);
}

QAccessibleInterface* Factory(QString const&, QObject* object)
{
    auto* widget = dynamic_cast<ViewWidget*>(object);
    if (widget && dynamic_cast<CTarvikView*>(&widget->Shown()))
        return new ViewAccessible(widget);
    return nullptr;
}

}

ViewAccessible::ViewAccessible(ViewWidget* view)
    : QAccessibleWidget(view, QAccessible::Canvas)
{
}

CTarvikView* ViewAccessible::View() const
{
    return &static_cast<CTarvikView&>(static_cast<ViewWidget*>(widget())->Shown());
}

QString ViewAccessible::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name:
        return Tr(QT_TRANSLATE_NOOP("ViewAccessible", "豆子、kovra 和红线表示的最佳策略"));
    case QAccessible::Description:
        return QString::fromStdString(View()->StateText());
    default:
        return QAccessibleWidget::text(t);
    }
}

// Only the buttons that the scene shows, as only those take a click.
QStringList ViewAccessible::actionNames() const
{
    QStringList names = View()->m_mode == ModePlaying ? QStringList { kStop, kPlus, kMinus } : QStringList { kGo };
    return names + QAccessibleWidget::actionNames();
}

void ViewAccessible::doAction(QString const& actionName)
{
    if (!actionNames().contains(actionName))
        return;
    if (actionName == kGo || actionName == kStop)
        View()->ClickButton(KeyGoStop);
    else if (actionName == kPlus)
        View()->ClickButton(KeyFaster);
    else if (actionName == kMinus)
        View()->ClickButton(KeySlower);
    else
        QAccessibleWidget::doAction(actionName);
}

QString ViewAccessible::localizedActionName(QString const& actionName) const
{
    if (actionName == kGo || actionName == kStop || actionName == kPlus || actionName == kMinus)
        return actionName;
    return QAccessibleWidget::localizedActionName(actionName);
}

QString ViewAccessible::localizedActionDescription(QString const& actionName) const
{
    if (actionName == kGo)
        return Tr(QT_TRANSLATE_NOOP("ViewAccessible", "播放吃豆子动画"));
    if (actionName == kStop)
        return Tr(QT_TRANSLATE_NOOP("ViewAccessible", "停止播放"));
    if (actionName == kPlus)
        return Tr(QT_TRANSLATE_NOOP("ViewAccessible", "加快"));
    if (actionName == kMinus)
        return Tr(QT_TRANSLATE_NOOP("ViewAccessible", "减慢"));
    return QAccessibleWidget::localizedActionDescription(actionName);
}

QStringList ViewAccessible::keyBindingsForAction(QString const& actionName) const
{
    if (actionName == kGo || actionName == kStop)
        return { QStringLiteral("Space") };
    if (actionName == kPlus)
        return { QStringLiteral("+") };
    if (actionName == kMinus)
        return { QStringLiteral("-") };
    return QAccessibleWidget::keyBindingsForAction(actionName);
}

void InstallViewAccessibility()
{
    static bool const installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    Q_UNUSED(installed);
}

}
