#include "core/files.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <unistd.h>

namespace tv {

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
    if (dynamic_cast<const std::bad_alloc*>(&e))
        return QStringLiteral("Brak pamięci operacyjnej.");
    return QStringLiteral("Nieoczekiwany błąd programu (%1).")
        .arg(QString::fromLocal8Bit(e.what()));
}

namespace {

// Why a new file cannot be made at `path`, from what the file system shows, or else from the
// error number the attempt left.
QString openFailure(const QString& path, int error) {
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
    if (target.exists() && !target.isWritable())
        return QStringLiteral("brak uprawnień do zapisu pliku");
    return QStringLiteral("nie można utworzyć pliku w folderze \"%1\"")
        .arg(QDir::toNativeSeparators(folder.filePath()));
}

// A renamed file is lasting once its folder is synced too; where a folder cannot be synced the
// file is in place all the same.
void syncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

QString writeFileAtomically(const QString& path, const QByteArray& bytes) {
    if (QFileInfo(path).isDir())
        return openFailure(path, EISDIR);
    // Unbuffered: each write below goes to the file at once and its error is seen here, not lost
    // in a flush inside commit(). Without commit() the temporary file is removed on destruction.
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return openFailure(path, errno);
    const int fd = file.handle();
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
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
    if (!file.commit()) {
        const int error = errno;
        return error != 0 ? systemErrorText(error)
                          : QStringLiteral("nie udało się zastąpić starego pliku nowym");
    }
    syncFolder(QFileInfo(path).absolutePath());
    return {};
}

} // namespace tv
