/*
 * Saves whole files through a temporary copy beside the target and turns system error numbers into
 * Polish reasons. writeFileAtomically first resolves the real target with saveTarget, then opens a
 * QSaveFile and gives it the old file's mode and owner. It then writes every byte with its own
 * retry loop, fsyncs, commits the rename and syncs the folder. Any failure before commit cancels
 * the copy, and the reason comes from systemErrorText or openFailure. removeStrayCopies clears old
 * temporary copies that an interrupted save left behind, and only those the caller's `ours` test
 * accepts.
 */
#include "core/files.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace tv {

// Zero means the failing call left no errno behind. The default case names the number, e.g. 1234
// gives "błąd systemu nr 1234 (…)" with the system's own text in the brackets.
QString systemErrorText(int error) {
    switch (error) {
    case ENOSPC:
        return QStringLiteral("brak miejsca na dysku");
    case EDQUOT:
        return QStringLiteral("przekroczony przydział miejsca na dysku");
    case EACCES:
    case EPERM:
        return QStringLiteral("brak uprawnień do zapisu");
    case EROFS:
        return QStringLiteral("system plików jest tylko do odczytu");
    case EISDIR:
        return QStringLiteral("ścieżka wskazuje folder, a nie plik");
    case ENOENT:
        return QStringLiteral("folder nie istnieje");
    case ENOTDIR:
        return QStringLiteral("część ścieżki nie jest folderem");
    case ENAMETOOLONG:
        return QStringLiteral("nazwa pliku jest za długa");
    case EIO:
        return QStringLiteral("błąd wejścia-wyjścia urządzenia");
    case EFBIG:
        return QStringLiteral("plik jest za duży");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("otwartych jest zbyt wiele plików");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("plik jest zajęty przez inny program");
    case ENOMEM:
        return QStringLiteral("brak pamięci operacyjnej");
    case ELOOP:
        return QStringLiteral("zbyt wiele dowiązań symbolicznych w ścieżce");
    case EXDEV:
        return QStringLiteral("plik tymczasowy i plik docelowy leżą na różnych dyskach");
    case 0:
        return QStringLiteral("nieznany błąd systemu");
    default:
        return QStringLiteral("błąd systemu nr %1 (%2)")
            .arg(error)
            .arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}

QString unexpectedErrorText(const std::exception& e) {
    // Matched by dynamic type, so subclasses of std::bad_alloc get the same short text. Any other
    // exception shows its what() text.
    if (dynamic_cast<const std::bad_alloc*>(&e))
        return QStringLiteral("Brak pamięci operacyjnej.");
    return QStringLiteral("Nieoczekiwany błąd programu (%1).")
        .arg(QString::fromLocal8Bit(e.what()));
}

namespace {

// Why a new file cannot be made at `path`, from what the file system shows, or else from the
// error number the attempt left.
QString openFailure(const QString& path, int error) {
    // The file system's state is checked before `error`, so a folder in the way or a missing
    // parent is named even when `error` is zero or unspecific.
    const QFileInfo target(path);
    if (target.isDir())
        return systemErrorText(EISDIR);
    const QFileInfo folder(target.absolutePath());
    if (!folder.exists())
        return QStringLiteral("folder \"%1\" nie istnieje")
            .arg(QDir::toNativeSeparators(folder.filePath()));
    if (!folder.isDir())
        return QStringLiteral("\"%1\" nie jest folderem")
            .arg(QDir::toNativeSeparators(folder.filePath()));
    if (error != 0)
        return systemErrorText(error);
    // Reached only with `error` zero: an existing unwritable file is named, otherwise the folder
    // is reported.
    if (target.exists() && !target.isWritable())
        return QStringLiteral("brak uprawnień do zapisu pliku");
    return QStringLiteral("nie można utworzyć pliku w folderze \"%1\"")
        .arg(QDir::toNativeSeparators(folder.filePath()));
}

} // namespace

void syncFolder(const QString& folder) {
    // O_DIRECTORY makes the open fail on anything but a folder. A failed open or fsync is ignored.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

QString saveTarget(const QString& path, QString& target) {
    QString current = QFileInfo(path).absoluteFilePath();
    QStringList seen;
    while (true) {
        const QByteArray native = QFile::encodeName(current);
        struct stat st {};
        if (::lstat(native.constData(), &st) != 0) {
            const int error = errno;
            // `seen` is empty on the first pass, so a missing path given directly is accepted as a
            // new file. Only a link whose chain ends at nothing is refused.
            if (!seen.isEmpty() && (error == ENOENT || error == ENOTDIR))
                return QStringLiteral("dowiązanie symboliczne wskazuje nieistniejący plik \"%1\"")
                    .arg(QDir::toNativeSeparators(current));
            // A new file, or a path the making of the file will name the fault of.
            target = current;
            return {};
        }
        if (S_ISLNK(st.st_mode)) {
            // A link met twice leads round; so do more links than the system follows itself.
            if (seen.contains(current) || seen.size() >= 40)
                return QStringLiteral("dowiązania symboliczne tworzą pętlę");
            seen << current;
            // readlink adds no terminating NUL and returns the length, hence the truncate. A link
            // text longer than PATH_MAX bytes is cut to the buffer.
            QByteArray link(PATH_MAX, '\0');
            const ssize_t size = ::readlink(native.constData(), link.data(), link.size());
            if (size < 0)
                return systemErrorText(errno);
            link.truncate(size);
            const QString next = QFile::decodeName(link);
            // A relative link text resolves against the link's own folder, not the working
            // directory: /a/b/f pointing to ../g becomes /a/b/../g.
            current = QDir::isAbsolutePath(next)
                          ? next
                          : QFileInfo(current).absolutePath() + QLatin1Char('/') + next;
            continue;
        }
        if (S_ISDIR(st.st_mode))
            return systemErrorText(EISDIR);
        // Devices, FIFOs and sockets are refused here.
        if (!S_ISREG(st.st_mode))
            return QStringLiteral("ścieżka nie wskazuje zwykłego pliku");
        target = current;
        return {};
    }
}

int takeModeAndOwner(int fd, const QString& like) {
    struct stat old {};
    struct stat made {};
    if (::stat(QFile::encodeName(like).constData(), &old) != 0 || ::fstat(fd, &made) != 0)
        return 0;
    // The owner first: a change of owner clears the set-user-ID bits the mode then sets again.
    if (old.st_uid != made.st_uid || old.st_gid != made.st_gid) {
        // Owner and group are tried together first. If that fails and the group differs, the group
        // alone is tried, with uid -1 leaving the owner as it is. Either failure is not reported.
        if (::fchown(fd, old.st_uid, old.st_gid) != 0 && old.st_gid != made.st_gid &&
            ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
            // Neither: the new file keeps the process's owner and group.
        }
    }
    // The mask 07777 keeps the permission, set-ID and sticky bits and drops the file-type bits of
    // st_mode.
    if (::fchmod(fd, old.st_mode & 07777) != 0)
        return errno;
    return 0;
}

QString writeFileAtomically(const QString& path, const QByteArray& bytes) {
    QString target;
    const QString refusal = saveTarget(path, target);
    if (!refusal.isEmpty())
        return refusal;
    // Decided before the open: a new file keeps whatever mode QSaveFile creates it with, and
    // takeModeAndOwner is not called.
    const bool replacing = QFileInfo(target).isFile();
    // Unbuffered: each write below goes to the file at once and its error is seen here, not lost
    // in a flush inside commit(). Without commit() the temporary file is removed on destruction.
    QSaveFile file(target);
    // Cleared so that openFailure sees only an errno the open itself left, and zero when it left
    // none.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return openFailure(target, errno);
    const int fd = file.handle();
    if (replacing) {
        if (const int error = takeModeAndOwner(fd, target); error != 0) {
            file.cancelWriting();
            return systemErrorText(error);
        }
    }
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        // A short write only advances the position: writing 10000 bytes, a return of 4096 leaves
        // 5904 for the next pass.
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // A write that returns 0 without an error is reported as a full disk.
            const int error = written < 0 ? errno : ENOSPC;
            file.cancelWriting();
            return systemErrorText(error);
        }
        data += written;
        left -= written;
    }
    // Space the file system only promised shows its lack here at the latest.
    while (::fsync(fd) != 0) {
        if (errno != EINTR) {
            const int error = errno;
            file.cancelWriting();
            return systemErrorText(error);
        }
    }
    errno = 0;
    // commit() renames the synced copy over the target. With errno still zero, no system reason is
    // known and a generic text is returned.
    if (!file.commit()) {
        const int error = errno;
        return error != 0 ? systemErrorText(error)
                          : QStringLiteral("nie udało się zastąpić starego pliku nowym");
    }
    // After the rename the folder is synced, so the new directory entry reaches the disk as well.
    syncFolder(QFileInfo(target).absolutePath());
    return {};
}

QStringList
removeStrayCopies(const QString& folder,
                  const std::function<bool(const QString& name, const QByteArray& head)>& ours) {
    static const QRegularExpression copyName(QStringLiteral("^(.+)\\.[A-Za-z0-9]{6}$"));
    const QDir dir(folder);
    // The cut-off is one minute before now, in UTC, compared with each file's modification time.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-60);
    QStringList removed;
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch match = copyName.match(name);
        // A name counts only when stripping the six-character suffix leaves an existing file, e.g.
        // "a.tvp.Xy12ab" beside "a.tvp".
        if (!match.hasMatch() || !QFileInfo(dir.filePath(match.captured(1))).isFile())
            continue;
        const QString path = dir.filePath(name);
        struct stat st {};
        // lstat does not follow links, so a link is skipped. One link count means no other name
        // shares the file. The owner must be the effective user.
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode) ||
            st.st_uid != ::geteuid() || st.st_nlink != 1 ||
            QDateTime::fromSecsSinceEpoch(st.st_mtime, Qt::UTC) > before)
            continue;
        QFile file(path);
        // Only the first 4096 bytes are handed to `ours`. A file that cannot be opened is skipped.
        if (!file.open(QIODevice::ReadOnly) || !ours(name, file.read(4096)))
            continue;
        file.close();
        // A failed removal is skipped silently, so the result lists only the names actually
        // removed.
        if (QFile::remove(path))
            removed << name;
    }
    return removed;
}

} // namespace tv
