#pragma once
// A read-only folder and a full disk for the record's tests. Root ignores a folder's
// permissions, so for root a read-only folder is a read-only mount of it, and a full disk a
// small tmpfs; both are made in a mount namespace of the test's own, entered first thing in
// main, so that they vanish with the test even when it crashes. Another user gets a folder
// without write permission, and no full disk.

#include <QDir>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace recordtest {

// Why mounts cannot be made here; empty when they can.
inline QString& MountsUnavailable()
{
    static QString why = QStringLiteral("EnterPrivateMounts() was not called");
    return why;
}

inline QString SystemError(const char* call)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(call), QString::fromLocal8Bit(std::strerror(errno)));
}

// First thing in main, before any thread is started.
inline void EnterPrivateMounts()
{
    if (geteuid() != 0)
        MountsUnavailable() = QStringLiteral("mounts need root");
    else if (unshare(CLONE_NEWNS) != 0)
        MountsUnavailable() = SystemError("unshare");
    else if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        MountsUnavailable() = SystemError("mount --make-rprivate /");
    else
        MountsUnavailable().clear();
}

// The folder read-only until released.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& path)
        : path_(path)
    {
        const QByteArray native = QFile::encodeName(path);
        if (geteuid() != 0) {
            made_ = QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
            why_ = made_ ? QString() : QStringLiteral("chmod failed");
            return;
        }
        if (!MountsUnavailable().isEmpty()) {
            why_ = MountsUnavailable();
            return;
        }
        if (mount(native.constData(), native.constData(), nullptr, MS_BIND, nullptr) != 0) {
            why_ = SystemError("mount --bind");
            return;
        }
        mounted_ = true;
        if (mount(nullptr, native.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
            why_ = SystemError("mount -o remount,ro");
            return;
        }
        made_ = true;
    }
    ~ReadOnlyFolder() { Release(); }

    // Empty when the folder is read-only.
    QString WhyNot() const { return made_ ? QString() : why_; }

    void Release()
    {
        if (mounted_)
            umount2(QFile::encodeName(path_).constData(), MNT_DETACH);
        else if (made_)
            QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        mounted_ = made_ = false;
    }

private:
    QString path_;
    QString why_;
    bool mounted_ = false;
    bool made_ = false;
};

// A small disk at the folder (made if missing) until released.
class TinyDisk {
public:
    TinyDisk(const QString& path, int kilobytes)
        : path_(path)
    {
        if (!MountsUnavailable().isEmpty()) {
            why_ = MountsUnavailable();
            return;
        }
        QDir().mkpath(path);
        const QByteArray options = QStringLiteral("size=%1k,mode=0755").arg(kilobytes).toLatin1();
        if (mount("tarvik-test", QFile::encodeName(path).constData(), "tmpfs", 0, options.constData()) != 0) {
            why_ = SystemError("mount -t tmpfs");
            return;
        }
        mounted_ = true;
    }
    ~TinyDisk()
    {
        if (mounted_)
            umount2(QFile::encodeName(path_).constData(), MNT_DETACH);
    }

    QString WhyNot() const { return mounted_ ? QString() : why_; }

private:
    QString path_;
    QString why_;
    bool mounted_ = false;
};

}  // namespace recordtest
