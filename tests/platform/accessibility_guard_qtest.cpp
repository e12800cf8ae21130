// The guard in front of the accessibility bridge's object, on a private bus: calls the bridge cannot take
// (a GetAll of all properties, property calls with missing arguments) get an error answer and never reach
// it; everything else reaches it as sent.

#include "platform/accessibility_guard.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

using platform::AccessibilityGuard;

namespace {

// Stands in for Qt's bridge: answers Get and notes every call that reaches it.
class FakeBridge : public QDBusVirtualObject {
public:
    // Returns the same one-interface XML for any path it is asked about, so comparing the guard's
    // introspect with it shows that introspection is passed through to the bridge.
    QString introspect(const QString&) const override { return QStringLiteral("<interface name=\"fake\"/>"); }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        // Notes member and signature together; a Get with interface and property name is noted as
        // "Get/ss", and an empty list proves that no call got through.
        reached << message.member() + QLatin1Char('/') + message.signature();
        // Answers every call with a variant holding "Qt", so a forwarded Get can be checked by its
        // reply; returning true marks the message as handled.
        connection.send(message.createReply(QVariant::fromValue(QDBusVariant(QStringLiteral("Qt")))));
        return true;
    }
    QStringList reached;
};

} // namespace

class AccessibilityGuardTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        QVERIFY2(!daemon.isEmpty(), "dbus-daemon (package dbus-daemon) runs the private bus");
        // The daemon runs as a child of the test (--nofork) so that kill ends it, and it writes
        // its address to standard output (--print-address=1), where the test reads it back.
        bus_.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        QVERIFY(bus_.waitForStarted());
        // Waits while the event loop runs until the daemon has written its address line.
        QTRY_VERIFY(bus_.canReadLine());
        address_ = QString::fromUtf8(bus_.readLine()).trimmed();
        QVERIFY(!address_.isEmpty());
    }

    void cleanupTestCase()
    {
        // Both named connections are dropped before the bus is killed; kConnectionName is the name
        // the server side is opened under.
        QDBusConnection::disconnectFromBus(AccessibilityGuard::kConnectionName);
        QDBusConnection::disconnectFromBus(QStringLiteral("client"));
        bus_.kill();
        bus_.waitForFinished();
    }

    void callsTheBridgeCannotTakeAreAnsweredWithAnErrorAndTheRestReachIt()
    {
        // The server is opened under the guard's connection name, and the client is a second
        // connection, so every call travels through the private bus.
        QDBusConnection server = QDBusConnection::connectToBus(address_, AccessibilityGuard::kConnectionName);
        QDBusConnection client = QDBusConnection::connectToBus(address_, QStringLiteral("client"));
        QVERIFY(server.isConnected() && client.isConnected());
        FakeBridge bridge;
        // SubPath makes the bridge take paths below kObjectPath as well, such as the ".../root"
        // path the calls use.
        QVERIFY(server.registerVirtualObject(AccessibilityGuard::kObjectPath, &bridge, QDBusConnection::SubPath));
        AccessibilityGuard guard;
        QVERIFY(guard.guard(server));
        // After guard() the guard, not the bridge, is the object registered at kObjectPath.
        QCOMPARE(server.objectRegisteredAt(AccessibilityGuard::kObjectPath), &guard);
        QVERIFY2(guard.guard(server), "a second look changes nothing");
        QCOMPARE(guard.introspect(AccessibilityGuard::kObjectPath + QStringLiteral("/root")), bridge.introspect({}));

        // Builds a Properties call to the sub-path on the server's unique name, sends it from the
        // client and waits for the reply.
        const auto call = [&](const QString& member, const QVariantList& args) {
            QDBusMessage message = QDBusMessage::createMethodCall(
                server.baseService(), AccessibilityGuard::kObjectPath + QStringLiteral("/root"),
                QStringLiteral("org.freedesktop.DBus.Properties"), member);
            message.setArguments(args);
            QDBusPendingCall pending = client.asyncCall(message);
            // The QTest macro sits in a lambda of its own because on failure it returns void,
            // which the enclosing lambda, returning a QDBusMessage, cannot do.
            [&] { QTRY_VERIFY(pending.isFinished()); }();
            return pending.reply();
        };
        const QString app = QStringLiteral("org.a11y.atspi.Application");
        struct Refused {
            const char* what;
            QString member;
            QVariantList args;
        };
        const Refused refused[] = {
            {"all properties at once", QStringLiteral("GetAll"), {app}},
            {"a Get without the property", QStringLiteral("Get"), {app}},
            {"a Get without arguments", QStringLiteral("Get"), {}},
            {"a Set without the value", QStringLiteral("Set"), {app, QStringLiteral("Id")}},
        };
        // Each refused call must come back as a NotSupported error.
        for (const Refused& r : refused) {
            const QDBusMessage reply = call(r.member, r.args);
            QVERIFY2(reply.type() == QDBusMessage::ErrorMessage, r.what);
            QCOMPARE(reply.errorName(), QStringLiteral("org.freedesktop.DBus.Error.NotSupported"));
        }
        QCOMPARE(bridge.reached, QStringList());

        // A well-formed Get passes the guard, reaches the bridge exactly once and carries the
        // bridge's "Qt" variant back as its first argument.
        const QDBusMessage got = call(QStringLiteral("Get"), {app, QStringLiteral("ToolkitName")});
        QCOMPARE(got.type(), QDBusMessage::ReplyMessage);
        QCOMPARE(got.arguments().value(0).value<QDBusVariant>().variant().toString(), QStringLiteral("Qt"));
        QCOMPARE(bridge.reached, QStringList{QStringLiteral("Get/ss")});
    }

private:
    QProcess bus_;
    QString address_;
};

QTEST_MAIN(AccessibilityGuardTest)
#include "accessibility_guard_qtest.moc"
