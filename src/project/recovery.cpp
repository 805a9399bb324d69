#include "project/recovery.h"

#include "core/errors.h"
#include "core/files.h"
#include "project/project_reader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

namespace tv::project {

namespace {

const QString kFileName = QStringLiteral("odzysk.xml");
const QString kLockName = QStringLiteral("odzysk.lock");

} // namespace

QString recoveryFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

RecoveryFile::RecoveryFile(const QString& folder) : folder_(folder) {}

RecoveryFile::~RecoveryFile() = default;

bool RecoveryFile::acquire() {
    if (held_)
        return true;
    if (folder_.isEmpty() || !QDir().mkpath(folder_))
        return false;
    lock_ = std::make_unique<QLockFile>(QDir(folder_).filePath(kLockName));
    // Held for the program's whole run: never stale by its age. A lock whose program no longer
    // runs is stale all the same, and taken over.
    lock_->setStaleLockTime(0);
    held_ = lock_->tryLock(0);
    if (!held_)
        lock_.reset();
    return held_;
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
