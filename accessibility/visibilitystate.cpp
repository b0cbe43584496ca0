#include "accessibility/visibilitystate.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>

namespace orvana {

namespace {

// Qt's bridge talks to the accessibility bus over a connection of this name;
// the event must come from the same connection, or the screen reader takes
// it for another program's.
constexpr char bridgeConnection[] = "a11y";
constexpr char objectPathPrefix[] = "/org/a11y/atspi/accessible/";

// An accessible object as the bus names it: the connection's name and the
// object's path.
struct ObjectReference
{
    QString service;
    QDBusObjectPath path;
};

QDBusArgument &operator<<(QDBusArgument &argument, const ObjectReference &reference)
{
    argument.beginStructure();
    argument << reference.service << reference.path;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, ObjectReference &reference)
{
    argument.beginStructure();
    argument >> reference.service >> reference.path;
    argument.endStructure();
    return argument;
}

} // namespace

} // namespace orvana

Q_DECLARE_METATYPE(orvana::ObjectReference)

namespace orvana {

void reportVisibility(QAccessibleInterface *interface, bool visible)
{
    if (!interface || !QAccessible::isActive())
        return;
    const QDBusConnection bus(QString::fromLatin1(bridgeConnection));
    if (!bus.isConnected())
        return;
    static const QMetaType registered = qDBusRegisterMetaType<ObjectReference>();
    Q_UNUSED(registered);

    const QString prefix = QString::fromLatin1(objectPathPrefix);
    const QString path = prefix + QString::number(QAccessible::uniqueId(interface));
    const ObjectReference source{bus.baseService(), QDBusObjectPath(path)};
    const ObjectReference application{bus.baseService(),
                                      QDBusObjectPath(prefix + QStringLiteral("root"))};
    // The state-changed event as the bridge sends its own: the state's name,
    // whether it is set, an unused number, the object and the application.
    QDBusMessage event = QDBusMessage::createSignal(path, QStringLiteral("org.a11y.atspi.Event.Object"),
                                                    QStringLiteral("StateChanged"));
    event << QStringLiteral("visible") << int(visible) << 0
          << QVariant::fromValue(QDBusVariant(QVariant::fromValue(source)))
          << QVariant::fromValue(application);
    bus.send(event);
}

} // namespace orvana
