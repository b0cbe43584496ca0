/*
 * Gives assistive technology a menu item named by the reading that makeReadable() stored on the
 * action, in place of Qt's own item. Every answer is worked out when asked, from the QAction and
 * from the menu or menu bar that shows it, found through owner(). The action is held by a
 * QPointer, so once it is destroyed the item reports itself invalid. An item with a submenu has
 * that menu as its only child, and its action opens the menu.
 */
#include "accessibility/accessiblemenuitem.h"

#include "accessibility/accessibilityinternal.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <QWindow>

namespace orvana {

ReadableMenuItem::ReadableMenuItem(QAction *action) : m_action(action) {}

bool ReadableMenuItem::isValid() const
{
    // An action still alive but shown in no menu or menu bar is invalid too, since it would have
    // no parent to report.
    return m_action && owner();
}

QObject *ReadableMenuItem::object() const
{
    return m_action;
}

QWindow *ReadableMenuItem::window() const
{
    QWidget *widget = owner();
    return widget ? widget->window()->windowHandle() : nullptr;
}

QAccessibleInterface *ReadableMenuItem::parent() const
{
    return QAccessible::queryAccessibleInterface(owner());
}

QAccessibleInterface *ReadableMenuItem::child(int index) const
{
    // The submenu, where there is one, is the only child, at index 0.
    return index == 0 && m_action->menu() ? QAccessible::queryAccessibleInterface(m_action->menu())
                                          : nullptr;
}

int ReadableMenuItem::childCount() const
{
    return m_action->menu() ? 1 : 0;
}

int ReadableMenuItem::indexOfChild(const QAccessibleInterface *child) const
{
    return child && m_action->menu() && child->object() == m_action->menu() ? 0 : -1;
}

QAccessibleInterface *ReadableMenuItem::childAt(int, int) const
{
    return nullptr;
}

QAccessibleInterface *ReadableMenuItem::focusChild() const
{
    return nullptr;
}

QString ReadableMenuItem::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Name)
        return m_action->property(readingProperty).toString();
    if (kind == QAccessible::Accelerator)
        return m_action->shortcut().toString(QKeySequence::NativeText);
    return {};
}

// The name cannot be set through assistive technology; it changes only when the reading property
// is set again.
void ReadableMenuItem::setText(QAccessible::Text, const QString &) {}

QRect ReadableMenuItem::rect() const
{
    QWidget *widget = owner();
    QRect geometry;
    if (auto *menu = qobject_cast<QMenu *>(widget))
        geometry = menu->actionGeometry(m_action);
    else if (auto *bar = qobject_cast<QMenuBar *>(widget))
        geometry = bar->actionGeometry(m_action);
    // The rect stays null when the owner is neither a menu nor a menu bar, or is missing, so the
    // null owner is never mapped to the screen.
    if (geometry.isNull())
        return {};
    return QRect(widget->mapToGlobal(geometry.topLeft()), geometry.size());
}

QAccessible::Role ReadableMenuItem::role() const
{
    return m_action->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
}

QAccessible::State ReadableMenuItem::state() const
{
    QAccessible::State state;
    QWidget *widget = owner();
    state.invisible = !m_action->isVisible() || !widget || !widget->isVisible();
    state.disabled = !m_action->isEnabled();
    state.focusable = m_action->isEnabled();
    state.hasPopup = m_action->menu() != nullptr;
    state.checkable = m_action->isCheckable();
    state.checked = m_action->isChecked();
    QAction *active = nullptr;
    if (auto *menu = qobject_cast<QMenu *>(widget))
        active = menu->activeAction();
    else if (auto *bar = qobject_cast<QMenuBar *>(widget))
        active = bar->activeAction();
    // The item counts as focused and hot-tracked while it is its owner's active action, that is,
    // highlighted in the open menu or bar.
    state.focused = active == m_action;
    state.hotTracked = state.focused;
    return state;
}

void *ReadableMenuItem::interface_cast(QAccessible::InterfaceType type)
{
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this)
                                                : nullptr;
}

QStringList ReadableMenuItem::actionNames() const
{
    // A disabled item offers no action, so doAction() turns down every name.
    if (!m_action->isEnabled())
        return {};
    return {m_action->menu() ? showMenuAction() : pressAction()};
}

void ReadableMenuItem::doAction(const QString &name)
{
    if (!actionNames().contains(name))
        return;
    // A menu-bar entry with a menu opens by becoming the bar's active action; every other item, a
    // submenu entry inside a menu among them, is triggered.
    if (auto *bar = qobject_cast<QMenuBar *>(owner()); bar && m_action->menu())
        bar->setActiveAction(m_action);
    else
        m_action->trigger();
}

QStringList ReadableMenuItem::keyBindingsForAction(const QString &) const
{
    return {};
}

QWidget *ReadableMenuItem::owner() const
{
    if (!m_action)
        return nullptr;
    // When the action is shown in several menus, the first menu or menu bar found is the owner.
    for (QObject *object : m_action->associatedObjects()) {
        if (qobject_cast<QMenu *>(object) || qobject_cast<QMenuBar *>(object))
            return static_cast<QWidget *>(object);
    }
    return nullptr;
}

} // namespace orvana
