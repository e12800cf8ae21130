#pragma once
// One running program per user: a lock file named after "禾岚衡筹簿软件" in the user's runtime folder,
// held while the program runs. A lock left by a process that no longer runs is taken over.

#include <QString>

#include <memory>

class QLockFile;

namespace platform {

class SingleInstance {
public:
    // folder: where the lock lies; the user's runtime folder when empty.
    explicit SingleInstance(const QString& folder = QString());
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True for the first instance, which then holds the lock until this object goes.
    bool tryAcquire();
    bool held() const { return held_; }
    QString lockPath() const { return path_; }

private:
    QString path_;
    std::unique_ptr<QLockFile> lock_;
    bool held_ = false;
};

} // namespace platform
