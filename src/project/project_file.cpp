/*
 * Tracks the project file state: the path last saved or opened, the baseline bytes the design
 * would be written as at that moment, and a modified flag. noteChanges sets the flag by comparing
 * the current bytes with the baseline. save writes the file atomically and then removes stray
 * copies, open loads the file and extends the start page's summary, and restore opens a recovered
 * file but leaves it unsaved. form_.projekt.projektZapisany is kept false whenever the flag is
 * set.
 */
#include "project/project_file.h"

#include "calc/main_form.h"
#include "core/errors.h"
#include "core/files.h"
#include "project/project_reader.h"
#include "project/project_writer.h"

#include <QDir>
#include <QFileInfo>

namespace tv::project {

ProjectFiles::ProjectFiles(TMainForm& form) : form_(form) {
    startNew();
}

void ProjectFiles::save(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // The bytes are built for the absolute target path, so that the baseline equals what
    // currentBytes gives once lastSaved_ holds that path.
    const QByteArray bytes = projectFileBytes(form_, absolute);
    const QString failure = writeFileAtomically(path, bytes);
    if (!failure.isEmpty())
        throw DesignError(QStringLiteral("Nie można zapisać projektu do pliku \"%1\": %2.")
                              .arg(QDir::toNativeSeparators(path), failure));
    // The folder the file went to, through a link too.
    removeStrayProjectCopies(QFileInfo(QFileInfo(path).canonicalFilePath()).absolutePath());
    form_.start.savePath.setText(path);
    lastSaved_ = absolute;
    baseline_ = bytes;
    modified_ = false;
    form_.projekt.projektZapisany = true;
}

QStringList removeStrayProjectCopies(const QString& folder) {
    // A name counts when its second-to-last dot section is "xml", as in "plan.xml.tmp". Its head
    // must also open with an XML declaration, followed by the <Projekt> root.
    return removeStrayCopies(folder, [](const QString& name, const QByteArray& head) {
        if (name.section(QLatin1Char('.'), -2, -2)
                .compare(QStringLiteral("xml"), Qt::CaseInsensitive) != 0)
            return false;
        // The declaration the writer puts first, then the root element.
        const qsizetype declared = head.indexOf("?>");
        if (!head.startsWith("<?xml") || declared < 0)
            return false;
        return head.mid(declared + 2).trimmed().startsWith("<Projekt>");
    });
}

void ProjectFiles::open(const QString& path, QDate today) {
    const OpenResult result = openProject(form_, path, today);
    Label& summary = form_.start.openSummary;
    QStringList lines;
    // Earlier summary lines are kept unless the load cleared them, and the new lines follow them.
    if (result.summaryCleared)
        summary.setVisible(true);
    else if (!summary.text().isEmpty())
        lines << summary.text();
    lines << result.summaryLines;
    summary.setText(lines.join(QLatin1Char('\n')));
    // The design is now what the file holds: saving it unchanged would write the same values.
    lastSaved_ = QFileInfo(path).absoluteFilePath();
    // Taken after lastSaved_ is set, because currentBytes depends on that path.
    baseline_ = currentBytes();
    modified_ = false;
    form_.projekt.projektZapisany = true;
}

void ProjectFiles::browse(const QString& path) {
    form_.start.openPath.setText(path);
    // An empty path opens nothing, but openOk is shown either way.
    if (!path.isEmpty())
        open(path);
    form_.start.openOk.setVisible(true);
}

void ProjectFiles::restore(const QString& path, const QString& original, QDate today) {
    open(path, today);
    lastSaved_ = original.isEmpty() ? QString() : QFileInfo(original).absoluteFilePath();
    // With the baseline cleared, noteChanges keeps finding a difference, so the recovered design
    // stays unsaved until the next save.
    baseline_.clear();
    modified_ = true;
    form_.projekt.projektZapisany = false;
}

void ProjectFiles::startNew() {
    lastSaved_.clear();
    // The baseline is taken with no path, matching how currentBytes builds the bytes until the
    // first save.
    baseline_ = currentBytes();
    modified_ = false;
}

QByteArray ProjectFiles::currentBytes() const {
    return projectFileBytes(form_, lastSaved_);
}

void ProjectFiles::noteChanges() {
    modified_ = currentBytes() != baseline_;
    // Only clears projektZapisany. Only save and open set it back to true.
    if (modified_)
        form_.projekt.projektZapisany = false;
}

} // namespace tv::project
