#include "platform/single_instance.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

namespace platform {

SingleInstance::SingleInstance(const QString& folder)
{
    QString dir = folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) : folder;
    if (dir.isEmpty())
        dir = QDir::tempPath();
    QDir().mkpath(dir);
    path_ = QDir(dir).filePath(QStringLiteral("禾岚衡筹簿软件.lock"));
    lock_ = std::make_unique<QLockFile>(path_);
    // Never stale by age: a running first instance keeps its lock however long it runs. A lock whose
    // process is gone is still recognised and taken over.
    lock_->setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::tryAcquire()
{
    if (!held_)
        held_ = lock_->tryLock(0);
    return held_;
}

} // namespace platform
