#pragma once
// The recovery file: an unsaved design written every little while to the user's data folder, so
// that a crash or a killed process loses nothing; the next start offers it back. It is an
// ordinary project file whose `Plik` names the file the design belongs to (empty for a design
// never saved).

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <memory>

class QLockFile;

namespace tv::project {

class RecoveryFile {
public:
    // The recovery file "odzysk.xml" in `folder` (made when missing).
    explicit RecoveryFile(const QString& folder);
    ~RecoveryFile();
    RecoveryFile(const RecoveryFile&) = delete;
    RecoveryFile& operator=(const RecoveryFile&) = delete;

    // Takes the file for this program: false while another running program holds it (its
    // design is not offered here, and this program keeps no recovery file), or when its lock
    // cannot be made; problem() then says why. A lock left by a killed program is taken over.
    // Taking the file removes the copies that writes of it killed midway left in the folder.
    bool acquire();
    bool held() const { return held_; }
    // Why the program keeps no recovery file, in Polish, once for the status bar: empty while the
    // file is held or before acquire().
    const QString& problem() const { return problem_; }

    QString path() const;
    // Whether a design is waiting to be restored (only for the holder).
    bool exists() const;
    // When the waiting design was written, and the file it belongs to (empty when none).
    QDateTime savedAt() const;
    QString originalFile() const;
    // "Przywrócić niezapisany projekt z dd.MM.yyyy HH:mm (plik.xml)?"
    QString offerText() const;

    // Writes the design's bytes atomically, unless they are what was written last. A failure
    // raises a DesignError with the Polish reason.
    void write(const QByteArray& bytes);
    // Removes the file (after a save, a normal exit, or a design not taken back).
    void remove();

private:
    QString folder_;
    std::unique_ptr<QLockFile> lock_;
    bool held_ = false;
    QString problem_;
    QByteArray written_;
};

// The recovery folder of the program: QStandardPaths::AppLocalDataLocation.
QString recoveryFolder();

} // namespace tv::project
