#pragma once

#include <QAccessibleWidget>

namespace tarvik {

class CTarvikView;
class ViewWidget;

// The view as screen readers see it: a canvas named after what it shows, whose description is
// the state in words, with the text buttons that the scene shows as actions.
class ViewAccessible : public QAccessibleWidget {
public:
    // `view` shows a CTarvikView.
    explicit ViewAccessible(ViewWidget* view);

    QString text(QAccessible::Text t) const override;

    QStringList actionNames() const override;
    void doAction(QString const& actionName) override;
    QString localizedActionName(QString const& actionName) const override;
    QString localizedActionDescription(QString const& actionName) const override;
    QStringList keyBindingsForAction(QString const& actionName) const override;

private:
    CTarvikView* View() const;
};

}
