#include "project/recovery.h"

#include "core/errors.h"
#include "core/files.h"
#include "project/project_file.h"
#include "project/project_reader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace tv::project {

namespace {

const QString kFileName = QStringLiteral("odzysk.xml");
const QString kLockName = QStringLiteral("odzysk.lock");

QString noCopy(const QString& reason) {
    return QStringLiteral("Kopia niezapisanego projektu nie będzie zapisywana: %1.").arg(reason);
}

// Why nothing can be written into `folder`, from a small file made there and removed again;
// empty when that works.
QString writeFailure(const QString& folder) {
    const QByteArray probe =
        QFile::encodeName(QDir(folder).filePath(QStringLiteral(".odzysk.proba")));
    const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0)
        return systemErrorText(errno);
    int error = 0;
    if (::write(fd, "0", 1) != 1 || ::fsync(fd) != 0)
        error = errno != 0 ? errno : ENOSPC;
    ::close(fd);
    ::unlink(probe.constData());
    return error != 0 ? systemErrorText(error) : QString();
}

} // namespace

QString recoveryFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

RecoveryFile::RecoveryFile(const QString& folder) : folder_(folder) {}

RecoveryFile::~RecoveryFile() = default;

bool RecoveryFile::acquire() {
    if (held_)
        return true;
    const QString folder = QDir::toNativeSeparators(folder_);
    if (folder_.isEmpty()) {
        problem_ = noCopy(QStringLiteral("nie ustalono folderu danych programu"));
        return false;
    }
    if (!QDir().mkpath(folder_)) {
        const QFileInfo in(folder_);
        problem_ = noCopy(in.exists() && !in.isDir()
                              ? QStringLiteral("\"%1\" nie jest folderem").arg(folder)
                              : QStringLiteral("nie można utworzyć folderu \"%1\"").arg(folder));
        return false;
    }
    lock_ = std::make_unique<QLockFile>(QDir(folder_).filePath(kLockName));
    // Held for the program's whole run: never stale by its age. A lock whose program no longer
    // runs is stale all the same, and taken over.
    lock_->setStaleLockTime(0);
    held_ = lock_->tryLock(0);
    if (!held_) {
        const bool another = lock_->error() == QLockFile::LockFailedError;
        lock_.reset();
        QString reason;
        if (another) {
            reason = QStringLiteral("zapisuje ją inny uruchomiony egzemplarz programu");
        } else {
            reason = QStringLiteral("nie można utworzyć pliku blokady \"%1\"")
                         .arg(QDir::toNativeSeparators(QDir(folder_).filePath(kLockName)));
            const QString why = writeFailure(folder_);
            if (!why.isEmpty())
                reason += QStringLiteral(": ") + why;
        }
        problem_ = noCopy(reason);
        return false;
    }
    problem_.clear();
    removeStrayProjectCopies(folder_);
    return true;
}

QString RecoveryFile::path() const {
    return QDir(folder_).filePath(kFileName);
}

bool RecoveryFile::exists() const {
    return held_ && QFileInfo(path()).isFile();
}

QDateTime RecoveryFile::savedAt() const {
    return QFileInfo(path()).lastModified();
}

QString RecoveryFile::originalFile() const {
    QFile file(path());
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxProjectFileSize)
        return {};
    try {
        const Element root = readDocument(file.readAll());
        for (const Element& section : root.children)
            if (section.name == QStringLiteral("Informacje_ogolne"))
                for (const Element& e : section.children)
                    if (e.name == QStringLiteral("Plik"))
                        return e.text.trimmed();
    } catch (const DesignError&) {
        // A damaged file names no file; opening it tells what is wrong.
    }
    return {};
}

QString RecoveryFile::offerText() const {
    QString when = savedAt().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    const QString original = originalFile();
    if (!original.isEmpty())
        when += QStringLiteral(" (%1)").arg(QFileInfo(original).fileName());
    return QStringLiteral("Przywrócić niezapisany projekt z %1?").arg(when);
}

void RecoveryFile::write(const QByteArray& bytes) {
    if (!held_ || bytes == written_)
        return;
    const QString failure = writeFileAtomically(path(), bytes);
    if (!failure.isEmpty())
        throw DesignError(
            QStringLiteral("Nie można zapisać kopii niezapisanego projektu do pliku \"%1\": %2.")
                .arg(QDir::toNativeSeparators(path()), failure));
    written_ = bytes;
}

void RecoveryFile::remove() {
    if (!held_)
        return;
    QFile::remove(path());
    written_.clear();
}

} // namespace tv::project
