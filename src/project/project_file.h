#pragma once
// Saving and opening the project of the window: the file is written whole and atomically, and
// read whole and checked before anything of the open project changes. It also keeps which file
// the design belongs to and whether the design differs from it.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

namespace tv {
class TMainForm;
}

namespace tv::project {

class ProjectFiles {
public:
    // The design as it stands counts as unmodified and belongs to no file.
    explicit ProjectFiles(TMainForm& form);

    // Writes the project to `path` (its `Plik` holds the absolute path) through a temporary file
    // beside it that replaces the old file only once it is complete and on the disk. A symbolic
    // link is followed only to an existing regular file; the old file's permissions (and owner,
    // where the process may set it) stay. A failure raises a Polish error naming the path and the
    // reason and leaves the old file, the record, the page's path field and `projektZapisany` as
    // they were. A save that went through removes the copies killed saves left in the folder
    // (removeStrayProjectCopies).
    void save(const QString& path);
    // Reads the project of `path` into the window's model (the date field becomes `today`). The
    // design then belongs to that file, unmodified, and counts as saved.
    void open(const QString& path, QDate today = QDate::currentDate());
    // "Przeglądaj" with the path the open dialog gave (empty when it was cancelled): the path
    // goes into the page's field, the project is opened, and the "OK" button shows.
    void browse(const QString& path);
    // Reads a design kept by the recovery file `path`: it belongs to the file it was made from,
    // `original` (empty for a design never saved), and counts as modified and unsaved.
    void restore(const QString& path, const QString& original, QDate today = QDate::currentDate());
    // A new project: the design as it stands belongs to no file and counts as unmodified.
    void startNew();

    // The absolute path of the file the design belongs to: saved or opened last (empty for a new
    // project).
    const QString& lastSaved() const { return lastSaved_; }
    // Whether the design differed from its file (or from the new project) at the last
    // noteChanges().
    bool modified() const { return modified_; }
    // The bytes the design would be saved as to lastSaved(), and the bytes of the file as it was
    // saved or opened.
    QByteArray currentBytes() const;
    const QByteArray& baseline() const { return baseline_; }

    // After each action of the designer: a design that no longer matches its file counts as
    // modified, and as unsaved again.
    void noteChanges();

private:
    TMainForm& form_;
    QString lastSaved_;
    QByteArray baseline_;
    bool modified_ = false;
};

// Removes from `folder` the copies of project files that saves killed between writing the copy and
// putting it in place left there: "projekt.xml.XXXXXX" beside "projekt.xml", holding a project
// file, as removeStrayCopies() says. Returns the names removed.
QStringList removeStrayProjectCopies(const QString& folder);

} // namespace tv::project
