/*
 * Puts a D-Bus virtual object in front of Qt's accessibility bridge at its object path. guard
 * swaps the registrations, and watch repeats that every second on Qt's own connection.
 * handleMessage answers unsupported property calls with an error and passes every other message,
 * and every introspection, to the saved bridge.
 */
#include "platform/accessibility_guard.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QTimer>

namespace platform {

namespace {

constexpr int kWatchMs = 1000;

// The arguments Qt's bridge reads for each property call; other calls of the interface it cannot answer.
bool isSupportedPropertyCall(const QDBusMessage& message)
{
    const QString member = message.member();
    const QString signature = message.signature();
    // A GetAll carries only one string argument, so it fails this test and never reaches the
    // bridge.
    return (member == QLatin1String("Get") && signature == QLatin1String("ss")) ||
           (member == QLatin1String("Set") && signature == QLatin1String("ssv"));
}

} // namespace

const QString AccessibilityGuard::kConnectionName = QStringLiteral("a11y");
const QString AccessibilityGuard::kObjectPath = QStringLiteral("/org/a11y/atspi/accessible");

AccessibilityGuard::AccessibilityGuard(QObject* parent) : QDBusVirtualObject(parent) {}

bool AccessibilityGuard::guard(QDBusConnection& connection)
{
    if (!connection.isConnected())
        return false;
    QObject* registered = connection.objectRegisteredAt(kObjectPath);
    // Already in front, so a repeated timer call changes nothing.
    if (registered == this)
        return true;
    auto* bridge = qobject_cast<QDBusVirtualObject*>(registered);
    if (!bridge)
        return false;
    bridge_ = bridge;
    // UnregisterTree drops the bridge's object and its sub-paths, so the guard, registered with
    // SubPath, receives calls for every accessible object below the path.
    connection.unregisterObject(kObjectPath, QDBusConnection::UnregisterTree);
    if (connection.registerVirtualObject(kObjectPath, this, QDBusConnection::SubPath))
        return true;
    // Put the bridge back as it was: unguarded beats unreachable.
    connection.registerVirtualObject(kObjectPath, bridge, QDBusConnection::SubPath);
    return false;
}

void AccessibilityGuard::watch()
{
    if (!timer_) {
        timer_ = new QTimer(this);
        connect(timer_, &QTimer::timeout, this, [this] {
            QDBusConnection connection(kConnectionName);
            guard(connection);
        });
    }
    timer_->start(kWatchMs);
}

QString AccessibilityGuard::introspect(const QString& path) const
{
    // Until a bridge has been captured, introspection returns an empty string.
    return bridge_ ? bridge_->introspect(path) : QString();
}

bool AccessibilityGuard::handleMessage(const QDBusMessage& message, const QDBusConnection& connection)
{
    if (message.interface() == QLatin1String("org.freedesktop.DBus.Properties") && !isSupportedPropertyCall(message)) {
        connection.send(message.createErrorReply(
            QDBusError::NotSupported, QStringLiteral("Only Get (ss) and Set (ssv) of single properties are answered")));
        return true;
    }
    // With no bridge held, false tells Qt the message was not handled.
    return bridge_ && bridge_->handleMessage(message, connection);
}

} // namespace platform
