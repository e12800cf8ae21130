#pragma once
// Keeps a screen reader from killing the program. Qt's accessibility bridge (the AT-SPI adaptor it registers
// on the accessibility bus) takes every org.freedesktop.DBus.Properties call for a Get or Set and reads a
// second argument that a GetAll does not have: one GetAll on any accessible object (screen readers and AT-SPI
// libraries send it to cache an object's properties) crashes the program. The guard stands in front of the
// bridge's object: property calls whose arguments are not those of Get ("ss") or Set ("ssv") are answered
// with a D-Bus error, everything else goes on to the bridge unchanged.

#include <QDBusVirtualObject>
#include <QPointer>
#include <QString>

class QDBusConnection;
class QTimer;

namespace platform {

class AccessibilityGuard : public QDBusVirtualObject {
    Q_OBJECT
public:
    // The name of Qt's own connection to the accessibility bus and the path of its accessible objects.
    static const QString kConnectionName;
    static const QString kObjectPath;

    explicit AccessibilityGuard(QObject* parent = nullptr);

    // Puts the guard in front of the bridge's object on the connection when the bridge has one registered
    // there (and it is not guarded yet); true when the object there is now the guard.
    bool guard(QDBusConnection& connection);
    // Looks every second for Qt's connection to the accessibility bus (made when a screen reader is on, and
    // again when one is turned on later) and guards it.
    void watch();

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    QPointer<QDBusVirtualObject> bridge_;
    QTimer* timer_ = nullptr;
};

} // namespace platform
