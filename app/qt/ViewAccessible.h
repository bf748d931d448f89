#pragma once

#include "app/framework/AccessibleView.h"

#include <QAccessibleWidget>

#include <optional>

namespace tarvik {

class ViewWidget;

// The view as screen readers see it: a canvas named after what it shows, whose description is
// the state in words, with the text buttons that the scene shows as actions (the AccessibleView
// of the installed content).
class ViewAccessible : public QAccessibleWidget {
public:
    explicit ViewAccessible(ViewWidget* view);

    QString text(QAccessible::Text t) const override;

    QStringList actionNames() const override;
    void doAction(QString const& actionName) override;
    QString localizedActionName(QString const& actionName) const override;
    QString localizedActionDescription(QString const& actionName) const override;
    QStringList keyBindingsForAction(QString const& actionName) const override;

private:
    AccessibleView Model() const;
    // The child that a shown button of this name is.
    std::optional<int> Button(QString const& actionName) const;
};

}
