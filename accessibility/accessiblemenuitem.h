#pragma once

#include <QAccessible>
#include <QPointer>
#include <QString>
#include <QStringList>

class QAction;

namespace orvana {

// A menu item, or the menu bar's entry for a menu, named by its reading.
// Qt's own menu item takes its name from the action's text, which is the
// display-font bytes, and offers no way to set another; the menus ask for an
// action's interface before making theirs, so this one is used instead.
class ReadableMenuItem : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    explicit ReadableMenuItem(QAction *action);

    bool isValid() const override;
    QObject *object() const override;
    QWindow *window() const override;

    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text kind, const QString &value) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

    void *interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString &name) override;
    QStringList keyBindingsForAction(const QString &name) const override;

private:
    // The menu or menu bar the action is shown in.
    QWidget *owner() const;

    QPointer<QAction> m_action;
};

} // namespace orvana
