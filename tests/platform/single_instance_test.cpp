/*
 * SingleInstance holds a lock file whose path comes from the directory it is given, taken with
 * tryAcquire. A second object over the same directory is refused while the first holds the lock,
 * the lock is free again once its holder is destroyed, and a lock left by a process that ended
 * without unlocking is taken over.
 */
#include "platform/single_instance.h"

#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

using platform::SingleInstance;

TEST(SingleInstance, ASecondStartIsRefusedWhileTheFirstRuns)
{
    QTemporaryDir dir;
    SingleInstance first(dir.path());
    ASSERT_TRUE(first.tryAcquire());
    EXPECT_TRUE(first.lockPath().endsWith(QStringLiteral("禾岚衡筹簿软件.lock")));
    {
        SingleInstance second(dir.path());
        EXPECT_FALSE(second.tryAcquire());
    }
    EXPECT_TRUE(first.held());
}

TEST(SingleInstance, TheLockGoesWithTheFirstInstance)
{
    QTemporaryDir dir;
    {
        SingleInstance first(dir.path());
        ASSERT_TRUE(first.tryAcquire());
    }
    SingleInstance next(dir.path());
    EXPECT_TRUE(next.tryAcquire());
}

TEST(SingleInstance, ALockOfAKilledProcessIsTakenOver)
{
    QTemporaryDir dir;
    // A temporary object used only to learn the lock path; it takes no lock.
    const QString path = SingleInstance(dir.path()).lockPath();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child takes the same lock with QLockFile directly, so the file names the child's
        // process.
        QLockFile lock(path);
        lock.tryLock(0);
        _exit(0); // gone without unlocking, as a killed program is
    }
    int status = 0;
    // Waiting for the child makes sure the file now names a process that has ended.
    waitpid(child, &status, 0);
    ASSERT_TRUE(QFile::exists(path));
    SingleInstance next(dir.path());
    EXPECT_TRUE(next.tryAcquire());
}
