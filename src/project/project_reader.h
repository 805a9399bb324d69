#pragma once
// The reader of the project file: the element tree of an XML document, the check of a project
// file against the tree the writer produces, and the opening of a project into the window model.
// A file is read whole and checked in full before anything of the open project changes.

#include "project/project_writer.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace tv {
class TMainForm;
}

namespace tv::project {

// The largest project file that is opened.
inline constexpr qint64 kMaxProjectFileSize = 1024 * 1024;

// Where an element of a document starts: the line of its start tag (counted from 1), and the
// same for each of its child elements, in the order of Element::children.
struct ElementLines {
    int line = 0;
    std::vector<ElementLines> children;
};

struct Document {
    Element root;
    ElementLines lines;
};

// The document element of `bytes` with its whole tree: names and attributes as they stand (in
// their order, values with the entity references resolved), the element's text (its character
// data; a text of blanks and line breaks only counts as no text, and so do the blanks between
// child elements), and its child elements. The encoding follows the XML declaration. A document
// that is not well-formed, is empty or has a document type declaration raises a DesignError
// whose Polish message names the line.
Document parseDocument(const QByteArray& bytes);
Element readDocument(const QByteArray& bytes);

// Checks that `root` is a project file: the element `Projekt` with every element of the file in
// its place (the names and the nesting of the tree the writer builds), a model number
// `NrZbiornika` of -1 or 1 to 13 and an object count `Ilosc_obiektow` of 0 to 30. Every number
// of the file is the whole text of a finite number, read as a typed field reads it (a comma is a
// decimal point), of a magnitude up to 1e9, and not negative except for the computed differences
// (the pollutants' efficiencies, the reactor's balances) and the model number -1; the texts of
// the reactor's and the phosphorus' fields may be empty, the numbers the program writes may not
// (a missing attribute reads as 0). An object with a name or values has its text. A file that
// fails raises a DesignError with one Polish message naming the element, the attribute and the
// line.
void checkProjectTree(const Element& root, const ElementLines& lines);

// What opening leaves for the summary box of the page "Otwórz".
struct OpenResult {
    // The file has a topic: the box is shown and emptied before the lines are added. Otherwise
    // the lines are added to what the box holds, and its visibility stays.
    bool summaryCleared = false;
    // "Tamat projektu: ...", "Inwestor: ...", "Obiekt: ..." for those of the three that the file
    // holds.
    QStringList summaryLines;
};

// Opens the project file `path` into the window model: reads it whole (at most
// kMaxProjectFileSize bytes), checks its declaration (encoding iso-8859-2) and its tree, then
// puts the category list back to its fourteen unticked categories and restores what the file
// holds: the project information (the date field becomes `today`), the sewage objects and the
// check list, the flows with their fields, the chosen model and the chamber choice, the
// pollutants, the settler and aeration records, the fields of the biological reactor, the
// secondary settler, the sludge and the phosphorus steps. PIX dosing counts as applied when the
// file's dose is greater than 0. Nothing is computed again. A file that cannot be read or is
// refused raises a DesignError naming the path and the reason, and changes nothing.
OpenResult openProject(TMainForm& form, const QString& path, QDate today);

// The same for the bytes of a file already read whole: `path` only names the file in the error
// messages. More than kMaxProjectFileSize bytes are refused.
OpenResult openProjectBytes(TMainForm& form, const QByteArray& bytes, const QString& path,
                            QDate today);

} // namespace tv::project
