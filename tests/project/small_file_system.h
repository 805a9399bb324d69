#pragma once
// A small file system of its own for tests of writing under faults: a tmpfs of a few pages that
// can be filled up or made read-only. Mounting needs root (as in CI); elsewhere the test skips.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace tv::testing {

class SmallFileSystem {
public:
    // Mounts a tmpfs of `bytes` at `folder` (made if missing).
    SmallFileSystem(const QString& folder, int bytes) : folder_(folder) {
        QDir().mkpath(folder_);
        if (::geteuid() != 0) {
            why_ = QStringLiteral("mounting a small file system needs root");
            return;
        }
        mounted_ =
            run({QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                 QStringLiteral("size=%1,mode=0755").arg(bytes), QStringLiteral("tmpfs"), folder_});
        if (!mounted_)
            why_ = QStringLiteral("mount -t tmpfs failed (no privilege to mount here)");
    }
    ~SmallFileSystem() {
        if (mounted_ && QProcess::execute(QStringLiteral("umount"), {folder_}) != 0)
            QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), folder_});
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool mounted() const { return mounted_; }
    // Why there is no file system (for the skip message).
    const QString& why() const { return why_; }

    // Fills the free space with a file "zapchaj" up to `leave` bytes (a multiple of the page).
    bool fill(qint64 leave) {
        const QByteArray path =
            QFile::encodeName(QDir(folder_).filePath(QStringLiteral("zapchaj")));
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0)
            return false;
        const QByteArray page(4096, 'x');
        qint64 size = 0;
        while (true) {
            const ssize_t n = ::write(fd, page.constData(), static_cast<size_t>(page.size()));
            if (n <= 0)
                break;
            size += n;
        }
        const bool full = errno == ENOSPC;
        const bool cut = ::ftruncate(fd, size - leave - size % 4096) == 0;
        ::close(fd);
        return full && cut;
    }
    bool makeReadOnly() {
        return run({QStringLiteral("-o"), QStringLiteral("remount,ro"), folder_});
    }

private:
    bool run(const QStringList& args) {
        return QProcess::execute(QStringLiteral("mount"), args) == 0;
    }

    QString folder_;
    bool mounted_ = false;
    QString why_;
};

} // namespace tv::testing
