#pragma once
// The writer of the project file: a small element tree, its serializer producing the exact bytes
// of the file (ISO-8859-2, the layout of the project file), and the tree of one project built
// from the window model.

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <utility>
#include <vector>

namespace tv {
class TMainForm;
class CalcStep;
struct StepInput;
struct StepResult;
struct StepTexts;
} // namespace tv

namespace tv::project {

// One element: its name, its attributes in write order, its text and its child elements.
struct Element {
    QString name;
    std::vector<std::pair<QString, QString>> attributes;
    QString text;
    std::vector<Element> children;
};

// The whole file for the document element `root`:
// - the declaration line `<?xml version = "1.0" encoding = "iso-8859-2"?>` and CR LF;
// - each start tag on a new line (CR LF, then 3 blanks per nesting level), except a start tag that
//   directly follows a text, which goes on the same line;
// - attributes as ` name = "value"`, in order, always written, also with an empty value;
// - an element with neither text nor children closed with `/>`; text and end tag on the line of
//   the start tag; the end tag of an element with children on a line of its own;
// - a text that is empty or only blanks, tabs and line breaks is not written;
// - `&`, `<`, `>`, `"`, `'` as entity references in texts and attribute values, line breaks
//   as they stand;
// - characters XML 1.0 does not allow (C0 controls other than tab, LF, CR, unpaired surrogates,
//   U+FFFE and U+FFFF) dropped;
// - ISO-8859-2 bytes, a character the code page lacks written as `&#N;` (N its code point);
// - no line break after the end tag of the root.
QByteArray writeDocument(const Element& root);

// The element tree `Projekt` of the project file for the window model, as saved to `path` (the
// text of `Plik`). The date of "Data" is written dd.MM.yyyy, the Polish short date, whatever the
// process locale; `dateLocale` is no longer used.
Element buildProjectTree(const TMainForm& form, const QString& path,
                         const QLocale& dateLocale = QLocale::system());

// One of the first twenty elements of `KomoraTlenowaDN`: the reactor step it is written from, the
// result it keeps as its text, its attributes with the input each is written from, and the record
// that keeps the step's result text.
struct ReactorElement {
    struct Attribute {
        const char* name;
        StepInput* input;
    };
    const char* name;
    CalcStep* step;
    const StepResult* result;
    StepTexts* texts;
    std::vector<Attribute> attributes;
};
// The twenty elements in write order, for the writer and the reader alike.
std::vector<ReactorElement> reactorElements(TMainForm& form);

// The bytes of the project file: writeDocument(buildProjectTree(...)).
QByteArray projectFileBytes(const TMainForm& form, const QString& path,
                            const QLocale& dateLocale = QLocale::system());

} // namespace tv::project
