/*
 * Offers the view to Qt's accessibility layer. The factory wraps a ViewWidget once content is
 * installed, and each query then builds a fresh AccessibleView over what the widget shows. Buttons
 * travel as action names: a name is looked up among the current children first, and the plain
 * widget's actions answer for the rest.
 */
#include "app/qt/ViewAccessible.h"

#include "app/Accessibility.h"
#include "app/framework/qt/ViewWidget.h"

namespace tarvik {

namespace {

QAccessibleInterface* Factory(QString const&, QObject* object)
{
    auto* widget = dynamic_cast<ViewWidget*>(object);
    // Model() dereferences the installed content unchecked, so no interface may be made without
    // it. Returning null leaves the object to Qt's other factories.
    if (widget && InstalledViewAccessible())
        return new ViewAccessible(widget);
    return nullptr;
}

}

ViewAccessible::ViewAccessible(ViewWidget* view)
    : QAccessibleWidget(view, QAccessible::Canvas)
{
}

AccessibleView ViewAccessible::Model() const
{
    return AccessibleView(static_cast<ViewWidget*>(widget())->Shown(), *InstalledViewAccessible());
}

// Children count from 1, as kSelf stands for the view itself. The first match wins, and a button
// no longer shown gives nullopt.
std::optional<int> ViewAccessible::Button(QString const& actionName) const
{
    AccessibleView const model = Model();
    for (int child = 1; child <= model.ChildCount(); ++child) {
        if (model.Name(child) == actionName.toStdString())
            return child;
    }
    return std::nullopt;
}

QString ViewAccessible::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name:
        return QString::fromStdString(Model().Name(AccessibleView::kSelf).value_or(""));
    case QAccessible::Description:
        return QString::fromStdString(Model().Description(AccessibleView::kSelf).value_or(""));
    default:
        return QAccessibleWidget::text(t);
    }
}

// Only the buttons that the scene shows, as only those take a click.
QStringList ViewAccessible::actionNames() const
{
    AccessibleView const model = Model();
    QStringList names;
    for (int child = 1; child <= model.ChildCount(); ++child)
        names.append(QString::fromStdString(model.Name(child).value_or("")));
    return names + QAccessibleWidget::actionNames();
}

void ViewAccessible::doAction(QString const& actionName)
{
    // Looked up again at the moment of the action: a client may hold a name from an earlier list,
    // and if that button has gone and the widget has no such action, nothing happens.
    if (auto const button = Button(actionName))
        Model().DoDefaultAction(*button);
    else if (QAccessibleWidget::actionNames().contains(actionName))
        QAccessibleWidget::doAction(actionName);
}

QString ViewAccessible::localizedActionName(QString const& actionName) const
{
    // A button's name is already the text on show, so it serves as its own localized name.
    return Button(actionName) ? actionName : QAccessibleWidget::localizedActionName(actionName);
}

QString ViewAccessible::localizedActionDescription(QString const& actionName) const
{
    if (auto const button = Button(actionName))
        return QString::fromStdString(Model().Description(*button).value_or(""));
    return QAccessibleWidget::localizedActionDescription(actionName);
}

QStringList ViewAccessible::keyBindingsForAction(QString const& actionName) const
{
    if (auto const button = Button(actionName))
        return { QString::fromStdString(Model().Keys(*button).value_or("")) };
    return QAccessibleWidget::keyBindingsForAction(actionName);
}

void InstallPlatformAccessibility()
{
    // A static's initializer runs once, so repeated calls still install a single factory.
    static bool const installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    Q_UNUSED(installed);
}

}
